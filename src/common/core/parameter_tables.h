// What the setters of the local parameters, base references and materials check alike. A refusal is reported.
#pragma once

namespace zel {

// How the messages speak of one table.
struct TableWords {
  const char* undeclared;  // "the number of ..."
  const char* content;     // "before setting ..."
  const char* entry;       // "a new ..."
  const char* entries;     // "max number of ..."
};

[[nodiscard]] bool hasFreeEntry(const char* routine, const TableWords& words, int stored, int declared);

[[nodiscard]] bool isValidRef(const char* routine, int ref);

}  // namespace zel
