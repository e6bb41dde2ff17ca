// The records as a front end prepares them.
#pragma once

#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/console.h"
#include "support/fixtures.h"

namespace zel::test {

// Without the default names, so that the parse derives its own.
struct FrontEnd : Model {
  FrontEnd() {
    ZEL2D_Free_names(ZEL5_ARG_begin, ZEL5_ARG_ppMesh, &mesh, ZEL5_ARG_ppMet, &met, ZEL5_ARG_ppLs, &ls, ZEL5_ARG_finish);
  }

  // No null follows the arguments, so the sanitizers see a read beyond the last.
  Outcome parse(const std::string& arguments, ZEL5_Sol* metric, ZEL5_Sol* solution) const {
    std::istringstream text("zel " + arguments);
    std::vector<std::string> words(std::istream_iterator<std::string>(text), {});
    std::vector<char*> argv(words.size());
    for (size_t i = 0; i < words.size(); ++i) argv[i] = words[i].data();
    return outcomeOf([&] { return ZEL2D_parseCommandLine(argv.size(), argv.data(), mesh, metric, solution); });
  }

  Outcome parse(const std::string& arguments) const { return parse(arguments, met, ls); }
};

}  // namespace zel::test
