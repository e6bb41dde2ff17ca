/*
 * Stores the mesh and solution file names, derives the ones that are not given, and turns format,
 * entity, type and tag codes into text. A setter opens a NameChange on its field, picks the pieces
 * of the new name and stores them joined. Derived names build on those set before: the output mesh
 * name on the input one, and the solution names on the mesh names. So the mesh names have to be
 * set first.
 */
#include "common/core/names.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <span>
#include <utility>

#include "common/core/budget.h"
#include "common/core/messages.h"
#include "zel2d/common/debugging.h"

using namespace zel;

namespace {

struct Format {
  int code;
  std::string_view extension;
  bool namesOutput;  // whether an input of this format passes its extension on to the output
};

// An extension comes before any that is a prefix of it.
constexpr std::array<Format, 10> kFormats{{
    {ZEL5_FMT_MeditBinary, ".meshb", true},
    {ZEL5_FMT_MeditASCII, ".mesh", true},
    {ZEL5_FMT_GmshBinary, ".mshb", true},
    {ZEL5_FMT_GmshASCII, ".msh", true},
    {ZEL5_FMT_VtkPvtu, ".pvtu", false},
    {ZEL5_FMT_VtkVtu, ".vtu", true},
    {ZEL5_FMT_VtkPvtp, ".pvtp", false},
    {ZEL5_FMT_VtkVtp, ".vtp", true},
    {ZEL5_FMT_VtkVtk, ".vtk", true},
    {ZEL5_FMT_Tetgen, ".node", false},
}};

// formatOf falls back to Medit text, which has a row in the table, so the search always ends on
// one. Input "a.vtu" gives ".vtu", while "a.pvtu", which does not pass on its extension, gives
// ".mesh".
std::string_view outputExtension(const ZEL5_Mesh& mesh) {
  const auto format = std::ranges::find(kFormats, formatOf(mesh.namein), &Format::code);
  return format->namesOutput ? format->extension : ".mesh";
}

// Without a dot, the null pointer goes on to ZEL5_formatFromExtension, which answers with the
// fallback. A name that starts with its only dot, such as ".mesh", has no extension.
bool hasKnownExtension(const char* name) {
  const char* dot = std::strrchr(name, '.');
  return dot != name && ZEL5_formatFromExtension(dot, ZEL5_FMT_Unknown) != ZEL5_FMT_Unknown;
}

// Replaces one name of a record. The old text is off the budget at once, but lives until the new one is made, because
// a caller may pass it as the new name.
class NameChange {
 public:
  // The field is null from here until store fills it, so a setter that returns without storing
  // leaves no name behind. Code that needs the old text of this field must read it before.
  NameChange(ZEL5_Mesh& mesh, char*& field, const char* what)
      : mesh_(mesh), field_(field), what_(what), old_(std::exchange(field, nullptr)) {
    mesh.memoryUsed -= blockBytes(old_.get());
  }

  // Joins the pieces into a new block of at least leastBytes. The count starts at 1 for the
  // terminator, which the copying does not write; it relies on the table being handed over zeroed.
  bool store(std::initializer_list<std::string_view> pieces, size_t leastBytes = 0) {
    size_t bytes = 1;
    for (const std::string_view piece : pieces) bytes += piece.size();
    if (!allocateTable(mesh_, field_, std::max(bytes, leastBytes), what_, OnRefusal::exitLine)) return false;
    char* end = field_;
    for (const std::string_view piece : pieces) end = std::ranges::copy(piece, end).out;
    return true;
  }

 private:
  ZEL5_Mesh& mesh_;
  char*& field_;
  const char* what_;
  Text old_;
};

// Call it only after the name was stored, since it prints the stored text.
void warnOfDefault(const ZEL5_Mesh& mesh, const char* routine, const char* direction, const char* name) {
  if (!isVerbose(mesh)) return;
  reportWarning(routine, "no name given for %s mesh.\n", direction);
  printErr("              Use of default value \"%s\".\n", name);
}

// The code serves as the index, so a list of words must keep the order of its enumeration. A code
// outside the list gives "ZEL5_Unknown".
const char* wordFor(int code, std::span<const char* const> words) {
  return code >= 0 && code < std::ssize(words) ? words[code] : "ZEL5_Unknown";
}

}  // namespace

int ZEL5_Set_inputMeshName(ZEL5_Mesh* mesh, const char* name) {
  NameChange change(*mesh, mesh->namein, "input mesh name");
  if (isGiven(name)) return change.store({name});
  if (!change.store({"mesh.mesh"})) return 0;
  warnOfDefault(*mesh, __func__, "input", mesh->namein);
  return 1;
}

int ZEL5_Set_outputMeshName(ZEL5_Mesh* mesh, const char* name) {
  NameChange change(*mesh, mesh->nameout, "output mesh name");
  if (isGiven(name)) {
    // With input "a.vtu", the name "out" becomes "out.vtu", while "out.mesh" stays as it is.
    const std::string_view completion = hasKnownExtension(name) ? "" : outputExtension(*mesh);
    return change.store({name, completion}, std::strlen(name) + sizeof(".meshb"));
  }
  if (const char* input = mesh->namein; isGiven(input)) {
    // Input "mesh.mesh" gives "mesh.o.mesh", which needs 12 bytes with its terminator. The reserve
    // asks for 9 + 9 = 18, as sizeof counts the terminator of the literal.
    return change.store({withoutExtension(input), ".o", outputExtension(*mesh)},
                        std::strlen(input) + sizeof(".o.meshb"));
  }
  if (!change.store({"mesh.o.mesh"})) return 0;
  warnOfDefault(*mesh, __func__, "output", mesh->nameout);
  return 1;
}

int ZEL5_Set_inputSolName(ZEL5_Mesh* mesh, ZEL5_Sol* sol, const char* name) {
  NameChange change(*mesh, sol->namein, "input sol name");
  if (isGiven(name)) return change.store({name});
  // The mesh name is cut at the first ".mesh" and gets no extension: "a.mesh" gives "a". A name
  // without ".mesh" is kept whole.
  return change.store({isGiven(mesh->namein) ? upToFirst(mesh->namein, ".mesh") : "mesh.sol"});
}

int ZEL5_Set_outputSolName(ZEL5_Mesh* mesh, ZEL5_Sol* sol, const char* name) {
  NameChange change(*mesh, sol->nameout, "output sol name");
  if (isGiven(name)) return change.store({name});
  // "a.o.mesh" and "a.o.meshb" both give "a.o.sol", but "a.vtu" gives "a.vtu.sol", as only ".mesh"
  // is cut.
  if (isGiven(mesh->nameout)) return change.store({upToFirst(mesh->nameout, ".mesh"), ".sol"});
  reportError(__func__, "no name for output mesh. please, use the ZEL5_Set_outputMeshName to set the mesh name.\n");
  return 0;
}

// Returns a pointer into the name itself, not a copy, and the end of the name when there is no
// extension, so that the part before it is then the whole name. A final ".o" is no extension, nor
// is a dot in a directory, as in "run.1/mesh".
char* ZEL5_fileExtension(const char* name) {
  if (!name) return nullptr;
  const char* dot = std::strrchr(name, '.');
  const bool isExtension = dot && dot != name && !std::strchr(dot, '/') && std::strcmp(dot, ".o") != 0;
  return const_cast<char*>(isExtension ? dot : name + std::strlen(name));
}

// Matches by prefix and takes the first hit, so the order of the table decides: ".meshb" would
// match ".mesh" as well.
int ZEL5_formatFromExtension(const char* extension, int fallback) {
  if (!extension) return fallback;
  for (const Format& format : kFormats) {
    if (std::string_view(extension).starts_with(format.extension)) return format.code;
  }
  return fallback;
}

// The caller owns the copy and releases it with free. calloc supplies the terminator. A path that
// ends in '/' gives an empty name, and null means no path or no memory.
char* ZEL5_fileBaseName(const char* path) {
  if (!path) return nullptr;
  const std::string_view name = baseName(path);
  auto* copy = static_cast<char*>(std::calloc(name.size() + 1, 1));
  if (copy) std::ranges::copy(name, copy);
  return copy;
}

// "dir/a.mesh" gives "dir" and "/a.mesh" gives an empty text; null stands for a path without a
// slash. The result belongs to the caller.
char* ZEL5_fileDirectory(const char* path) {
  const char* slash = path ? std::strrchr(path, '/') : nullptr;
  return slash ? joinText({std::string_view(path, slash)}).release() : nullptr;
}

// Cuts at the first match, not the last: without a pattern, "a.o.mesh" gives "a". The result
// belongs to the caller.
char* ZEL5_stripExtension(const char* name, const char* pattern) {
  if (!name) return nullptr;
  const std::string_view stem = upToFirst(name, isGiven(pattern) ? pattern : ".");
  const char* slash = std::strrchr(name, '/');
  // A match before the last slash lies in the directory part, and cutting there would lose the
  // file name. So "./a.mesh" comes back whole.
  const bool cutsDirectory = slash && name + stem.size() < slash;
  return joinText({cutsDirectory ? name : stem}).release();
}

const char* ZEL5_formatName(int format) {
  static constexpr std::array kWords{
      "ZEL5_FMT_MeditASCII", "ZEL5_FMT_MeditBinary", "ZEL5_FMT_GmshASCII", "ZEL5_FMT_GmshBinary", "ZEL5_FMT_VtkPvtp",
      "ZEL5_FMT_VtkPvtu",    "ZEL5_FMT_VtkVtu",      "ZEL5_FMT_VtkVtp",    "ZEL5_FMT_VtkVtk",     "ZEL5_FMT_Tetgen"};
  return wordFor(format, kWords);
}

const char* ZEL5_entityName(int entity) {
  static constexpr std::array kWords{"ZEL5_Noentity", "ZEL5_Vertex", "ZEL5_Edg", "ZEL5_Triangle", "ZEL5_Tetrahedron"};
  return wordFor(entity, kWords);
}

const char* ZEL5_typeName(int type) {
  static constexpr std::array kWords{"ZEL5_Notype", "ZEL5_Scalar", "ZEL5_Vector", "ZEL5_Tensor"};
  return wordFor(type, kWords);
}

// The text of several tags lives in one static buffer: the next such call overwrites it, and
// threads must not share it. A removed entity is reported as that alone, whatever other bits it
// has.
const char* ZEL5_tagName(int tag) {
  static constexpr std::array<std::pair<int, std::string_view>, 11> kWords{{
      {KT_REFERENCE, "Reference "},
      {KT_RIDGE, "Ridge "},
      {KT_REQUIRED, "Required "},
      {KT_NONMANIFOLD, "Non-manifold "},
      {KT_BDY, "Boundary "},
      {KT_CORNER, "Corner "},
      {KT_NOSURF, "Nosurf "},
      {KT_OPNBDY, "Opnbdy "},
      {KT_OLDPARBDY, "Old-parbdy "},
      {KT_PARBDYBDY, "Parbdybdy "},
      {KT_PARBDY, "Parbdy "},
  }};
  // All eleven words take 96 characters and the ending 8 with its terminator, 104 in total. Check
  // this sum when adding a word.
  static std::array<char, 128> text;
  if (tag == 0) return "No tag";
  if (tag & KT_REMOVED) return "Removed";
  char* end = text.data();
  for (const auto& [bit, word] : kWords) {
    if (tag & bit) end = std::ranges::copy(word, end).out;
  }
  // Copying the literal as an array takes its terminator along, which cuts off what a longer
  // earlier text left behind.
  std::ranges::copy("tag(s).", end);
  return text.data();
}
