// A generated file's text, formed in memory so that it reaches the disk with
// one write, and a write that stops partway, at a full disk or a file-size
// limit, is one failure of the whole file.
#pragma once

#include <vector>

#include "text.h"

namespace pickmate {

class FileText {
 public:
  void addText(const Text& text) { bytes_ += text; }
  void addLineEnd() { bytes_ += "\r\n"; }
  // Each line followed by CR LF, as a generated batch file holds them.
  void addLines(const std::vector<Text>& lines);

  const Text& bytes() const { return bytes_; }

 private:
  Text bytes_;
};

}  // namespace pickmate
