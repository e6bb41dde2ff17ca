// Feeds a file to one of the readers. Two bytes come before the file and count from the letter a: the first chooses
// the reader, the second the options. Whatever loads can be saved, loaded again, and given to a run.
#include <cstdint>
#include <string>
#include <utility>

#include "demand.h"
#include "support/files.h"
#include "support/fixtures.h"

using namespace zel::test;

namespace {

// Takes one input through loading, saving, reloading, perhaps a run, and release. The entry point
// writes the bytes to a scratch file and picks a Reader, whose function fills the model or a
// separate list of fields. Saving comes before the run, because a run changes the mesh in place.
// The memory count must end at zero, after a failed load too.
struct Reader {
  const char* file;
  bool needsMesh;
  int (*load)(Model& model, ZEL5_Sol** fields, const char* file);
};

int loadMesh(Model& m, ZEL5_Sol**, const char* file) { return ZEL2D_loadMesh(m.mesh, file); }
int loadGmsh(Model& m, ZEL5_Sol**, const char* file) { return ZEL2D_loadMshMesh(m.mesh, m.met, file); }
int loadGmshFields(Model& m, ZEL5_Sol** all, const char* file) {
  return ZEL2D_loadMshMesh_and_allData(m.mesh, all, file);
}
int loadMetric(Model& m, ZEL5_Sol**, const char* file) { return ZEL2D_loadMet(m.mesh, m.met, file); }
int loadFields(Model& m, ZEL5_Sol** all, const char* file) { return ZEL2D_loadAllSols(m.mesh, all, file); }
// The library derives this file's name from the input mesh's, so the argument goes unused.
int loadParameters(Model& m, ZEL5_Sol**, const char*) { return ZEL2D_readLocalParamFile(m.mesh, m.met); }

// The first byte picks by position, 'a' to 'k', and 'l' wraps round to the first; reordering the
// entries changes what stored inputs mean.
constexpr Reader kReaders[] = {
    {"in.mesh", false, loadMesh},  {"in.meshb", false, loadMesh},        {"in.msh", false, loadGmsh},
    {"in.mshb", false, loadGmsh},  {"in.msh", false, loadGmshFields},    {"in.mshb", false, loadGmshFields},
    {"in.sol", true, loadMetric},  {"in.solb", true, loadMetric},        {"in.sol", true, loadFields},
    {"in.solb", true, loadFields}, {"mesh.zel2d", true, loadParameters},
};

constexpr const char* kOutputs[] = {"out.mesh", "out.meshb", "out.msh", "out.mshb", "out.node"};

void saveAndReload(const Model& model, ZEL5_Sol** fields, const std::string& file) {
  const bool isSaved = ZEL2D_saveGenericMesh(model.mesh, model.met, file.c_str()) == 1;
  if (isSaved && model.mesh->params.medit3d == 0 && !file.ends_with(".node")) {
    const Model copy;
    copy.mesh->params.memLimitMB = 1;
    demand(ZEL2D_loadGenericMesh(copy.mesh, copy.met, file.c_str()) == 1, "cannot load the saved " + file);
  }
  if (!*fields) return;
  ZEL2D_saveAllSols(model.mesh, fields, "out.sol");
  ZEL2D_saveMshMesh_and_allData(model.mesh, fields, "out.msh");
}

void run(const Model& model) {
  model.limitBudget(50000);
  // The readers put a solution into met, so here it serves as the level set, and no metric is
  // passed.
  if (model.mesh->params.iso) {
    ZEL2D_zel2dls(model.mesh, model.met, nullptr);
  } else {
    (model.mesh->nt > 0 ? ZEL2D_zel2dlib : ZEL2D_zel2dmesh)(model.mesh, model.met);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const Reader& reader = kReaders[uint8_t(data[0] - 'a') % std::size(kReaders)];
  // Reads the byte as mixed-radix digits, lowest first, so the order of the calls matters. The
  // counts 2, 2, 5, 3 and 4 multiply to 240, which fits one byte. For 'h', 7 gives 1 (run), 3
  // gives 1 (iso), 1 gives 1 (out.meshb), and the rest are 0.
  auto option = [digits = uint8_t(data[1] - 'a')](int count) mutable {
    return std::exchange(digits, digits / count) % count;
  };
  const ScratchDirectory directory;
  writeFile(reader.file, std::string(data + 2, data + size));

  Model model;
  model.mesh->params.memLimitMB = 1;
  const bool isRun = option(2);
  model.mesh->params.iso = option(2);
  const char* output = kOutputs[option(std::size(kOutputs))];
  model.mesh->params.medit3d = option(3);
  if (option(4) == 3) model.mesh->params.verbosity = 6;
  // Solution and parameter files carry no mesh, so a small grid stands ready for them.
  if (reader.needsMesh) model.fill(grid(1));
  ZEL5_Sol* fields = nullptr;
  if (reader.load(model, &fields, reader.file) == 1) {
    saveAndReload(model, &fields, output);
    if (isRun) run(model);
  }

  // The fields are not part of the model, so they are released separately, before the count is
  // checked.
  ZEL2D_Free_solutions(model.mesh, &fields);
  ZEL2D_Free_structures(ZEL5_ARG_begin, ZEL5_ARG_ppMesh, &model.mesh, ZEL5_ARG_ppMet, &model.met, ZEL5_ARG_ppLs,
                        &model.ls, ZEL5_ARG_ppDisp, &model.disp, ZEL5_ARG_finish);
  demand(model.mesh->memoryUsed == 0, "the budget is not given back");
  return 0;
}
