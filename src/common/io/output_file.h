// Writing text and binary files. Numbers ignore the locale. A write has no result: the stream remembers a failure, and
// closing the file reports it.
#pragma once

#include <cstdio>
#include <span>
#include <string_view>
#include <utility>

#include "common/io/file.h"

namespace zel {

// A real as "%.<digits>g" and as "%.<decimals>f" write it. A plain double is written as "%.15g".
struct Significant {
  double value;
  int digits;
};
struct Fixed {
  double value;
  int decimals = 6;
};

// Writes straight into the stream's own buffer, so writers may take turns on one file with each other and with the
// caller's code. It does not own the file.
class Writer {
 public:
  explicit Writer(FILE* file, bool binary = false) : file_(file), binary_(binary) {}

  FILE* file() const { return file_; }
  bool isBinary() const { return binary_; }

  // Texts and numbers as text, with nothing between them.
  template <class... Pieces>
  void text(const Pieces&... pieces) const {
    (put(pieces), ...);
  }

  // The same as a line, with one blank between them.
  template <class First, class... Rest>
  void line(First first, Rest... rest) const {
    put(first);
    (text(" ", rest), ...);
    put("\n");
  }

  // Ints and doubles as their bytes.
  template <class... Numbers>
  void raw(Numbers... numbers) const {
    (putRaw(numbers), ...);
  }

  // A record in the file's form: as bytes, or as a line.
  template <class... Numbers>
  void record(Numbers... numbers) const {
    binary_ ? raw(numbers...) : line(numbers...);
  }

  // A record in steps: its first number, each further one (in text, after a blank), and its end.
  void startRecord(int number) const { binary_ ? putRaw(number) : put(number); }
  void add(int number) const { binary_ ? putRaw(number) : text(" ", number); }
  void add(std::span<const double> numbers) const;
  void endRecord() const { put(binary_ ? "" : "\n"); }

 private:
  static constexpr int kFullDigits = 15;

  void put(std::string_view piece) const;
  void put(int number) const;
  void put(double number) const { put(Significant{number, kFullDigits}); }
  void put(Significant number) const;
  void put(Fixed number) const;
  void putRaw(int number) const;
  void putRaw(double number) const;

  FILE* file_;
  bool binary_;
};

// A writer that owns its file:
//   OutputFile out(openFirst(Access::write, stem, {".sol"}));
//   if (!out.checkOpen()) return 0;
//   out.line(1, Fixed{x});
//   return out.close(__func__);
class OutputFile : public Writer {
 public:
  explicit OutputFile(NamedFile opened) : Writer(opened.file.get(), opened.binary), opened_(std::move(opened)) {}

  const char* name() const { return opened_.name.get(); }

  // Whether there is a file. If it could not be opened, prints "  ** UNABLE TO OPEN <name>." on standard error.
  [[nodiscard]] bool checkOpen() const;

  // Whether all that was written has reached the system. If not, prints an error that names the file.
  [[nodiscard]] bool close(const char* routine);

  // Hands the file over to a caller, who must close it.
  [[nodiscard]] FILE* release() { return opened_.file.release(); }

 private:
  NamedFile opened_;
};

}  // namespace zel
