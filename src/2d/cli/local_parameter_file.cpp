/*
 * Reads the parameter file that goes with a mesh and passes its entries to the library's setters.
 * A keyword selects a block, a count sizes the table, and one member function of the Reader reads
 * each entry. The Scanner inside the Reader holds the position in the file, so the order of the
 * reads is the file's format. The first failure ends the reading, and nothing here undoes the
 * entries set before it.
 */
#include <algorithm>
#include <array>
#include <string_view>

#include "common/core/messages.h"
#include "common/core/names.h"
#include "common/io/file.h"
#include "common/io/scanner.h"
#include "zel2d/command_line.h"
#include "zel2d/parameters.h"

using namespace zel;

namespace {

constexpr size_t kLongestWord = 255;
constexpr int kMostLocalParams = 200;

// Keeps a file that could not be read apart from one whose content was turned down. The values are
// the return codes of the public function.
enum class Result { unreadable = kUnreadable, refused = 0, ok = kLoaded };

Result resultOf(int stored) { return stored ? Result::ok : Result::refused; }

// A word in lower case, which outlasts the scanner's next read.
class Keyword {
 public:
  explicit Keyword(std::string_view word) {
    // Folds plain ASCII letters only, independent of the locale: TRIANGLES and Triangles both
    // match triangles.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    std::ranges::transform(word.substr(0, kLongestWord), text_.begin(), lower);
  }

  const char* text() const { return text_.data(); }
  bool operator==(std::string_view other) const { return other == text(); }

 private:
  // One character more than the longest word, and zeroed at the start, so text() ends in a null
  // even for a word of full length.
  std::array<char, kLongestWord + 1> text_{};
};

Result refuseWord(const char* word) {
  printErr("  %%%% Wrong format: %s\n", word);
  return Result::refused;
}

class Reader {
 public:
  Reader(FILE* file, ZEL5_Mesh* mesh, ZEL5_Sol* met) : input_(file), mesh_(mesh), met_(met) {}

  Result readBlocks() {
    for (;;) {
      const Keyword keyword(input_.word(kLongestWord));
      // A read failure is tested before the end of the file, so that it is not taken for a normal
      // finish.
      if (input_.hasFailed()) {
        reportFailedScan(Scan::endOfInput);
        return Result::unreadable;
      }
      if (input_.atEnd()) return Result::ok;
      if (const Result result = readBlock(keyword); result != Result::ok) return result;
    }
  }

 private:
  Result readBlock(const Keyword& keyword) {
    if (keyword == "parameters") return readLocalParams(keyword);
    if (keyword == "lsreferences") return readMaterials(keyword);
    if (keyword == "lsbasereferences") return readBaseRefs();
    return refuseWord(keyword.text());
  }

  Result readLocalParams(const Keyword& keyword) {
    int count = 0;
    if (!readCount(keyword, count)) return Result::refused;
    if (count > kMostLocalParams) {
      printErr("  %%%% Too many local parameters %d. Abort\n", count);
      return Result::refused;
    }
    // A count of 0 leaves the parameter table as it was, without a call to the setter.
    return count == 0 ? Result::ok : readEntries(ZEL2D_IPARAM_parameters, count, &Reader::readLocalParam);
  }

  Result readMaterials(const Keyword& keyword) {
    int count = 0;
    if (!readCount(keyword, count)) return Result::refused;
    return readEntries(ZEL2D_IPARAM_lsreferences, count, &Reader::readMaterial);
  }

  Result readBaseRefs() {
    int count = 0;
    if (!readInteger(count)) return Result::unreadable;
    return readEntries(ZEL2D_IPARAM_lsbasereferences, count, &Reader::readBaseRef);
  }

  // A file holds fewer entries than bytes: under a larger count the reading fails before it needs more room.
  Result readEntries(int tableCode, int count, Result (Reader::*readEntry)()) {
    // A count of 1000000 in a file of 40 bytes asks the setter for 40 entries.
    const int room = static_cast<int>(std::min<long>(count, input_.fileSize()));
    Result result = resultOf(ZEL2D_Set_iparameter(mesh_, met_, tableCode, room));
    for (int i = 0; i < count && result == Result::ok; ++i) result = (this->*readEntry)();
    return result;
  }

  Result readLocalParam() {
    int ref = 0;
    if (input_.scan(ref) != Scan::ok) return refuseWord(input_.lastWord().data());
    const Keyword word(input_.word(kLongestWord));
    float hmin = 0, hmax = 0, hausd = 0;
    for (float* length : {&hmin, &hmax, &hausd}) {
      if (input_.scan(*length) != Scan::ok) return refuseWord(word.text());
    }
    // The line "5 Edges 0.1 0.5 0.01" sets hmin, hmax and hausd for edges of reference 5. Entities
    // other than edges and triangles are refused.
    const bool isTriangle = word == "triangles" || word == "triangle";
    if (!isTriangle && word != "edges" && word != "edge") return refuseWord(word.text());
    const int entity = isTriangle ? ZEL5_Triangle : ZEL5_Edg;
    return resultOf(ZEL2D_Set_localParameter(mesh_, met_, entity, ref, hmin, hmax, hausd));
  }

  Result readMaterial() {
    int ref = 0;
    if (!readInteger(ref)) return Result::unreadable;
    int rin = 0, rex = 0;
    // The second word may be a number or nosplit, so a failed scan is reported only once nosplit
    // is ruled out. "3 nosplit" passes 3 for both sides, while "3 1 2" splits 3 into 1 and 2.
    const Scan second = input_.scan(rin);
    if (input_.lastWord() == "nosplit") {
      return resultOf(ZEL2D_Set_multiMat(mesh_, met_, ref, ZEL5_MMAT_NpSplit, ref, ref));
    }
    if (!succeeded(second) || !readInteger(rex)) return Result::unreadable;
    return resultOf(ZEL2D_Set_multiMat(mesh_, met_, ref, ZEL5_MMAT_Split, rin, rex));
  }

  Result readBaseRef() {
    int ref = 0;
    return readInteger(ref) ? resultOf(ZEL2D_Set_lsBaseReference(mesh_, met_, ref)) : Result::unreadable;
  }

  bool readCount(const Keyword& keyword, int& count) {
    if (input_.scan(count) == Scan::ok) return true;
    printErr("  %%%% Wrong format for %s: %d\n", keyword.text(), count);
    return false;
  }

  bool readInteger(int& value) { return succeeded(input_.scan(value)); }

  static bool succeeded(Scan scan) {
    if (scan != Scan::ok) reportFailedScan(scan);
    return scan == Scan::ok;
  }

  Scanner input_;
  ZEL5_Mesh* mesh_;
  ZEL5_Sol* met_;
};

NamedFile openParameterFile(const char* meshName) {
  if (meshName) {
    NamedFile own = openFirst(Access::read, withoutExtension(meshName), {".zel2d"});
    // A missing name means that the search itself failed, and is handed back at once.
    // DEFAULT.zel2d is tried only when the search worked but found no file.
    if (own.file || !own.name) return own;
  }
  return openFirst(Access::read, "DEFAULT.zel2d");
}

}  // namespace

int ZEL2D_readLocalParamFile(ZEL5_Mesh* mesh, ZEL5_Sol* met) {
  const NamedFile found = openParameterFile(mesh->namein);
  if (!found.name) return 0;
  // The file is optional: without one the call succeeds and sets nothing.
  if (!found.file) return 1;
  if (mesh->params.verbosity >= 0) printOut("\n  %%%% %s OPENED\n", found.name.get());
  return static_cast<int>(Reader(found.file.get(), mesh, met).readBlocks());
}
