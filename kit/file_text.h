// A generated file's text, formed in memory so that it reaches the disk with
// one write. Each piece keeps the failure location it has when written on its
// own (a line's text, a line end), so a write that stops partway, at a full
// disk or a file-size limit, is reported where a piece-by-piece write stops.
#pragma once

#include <cstddef>
#include <vector>

#include "text.h"

namespace pickmate {

class FileText {
 public:
  void addText(const Text& text);
  void addLineEnd();  // CR LF
  // Each line followed by CR LF, as a generated batch file holds them.
  void addLines(const std::vector<Text>& lines);

  const Text& bytes() const { return bytes_; }
  // The failure location of the piece that holds the byte at offset.
  int locationAt(std::size_t offset) const;

 private:
  struct Piece {
    std::size_t end;  // one past its last byte
    int where;
  };
  void add(const Text& piece, int where);

  Text bytes_;
  std::vector<Piece> pieces_;
};

}  // namespace pickmate
