# cmake -DASSEMBLED=... -DHEADER=... -DJSON=... -P PkLayoutSymbols.cmake
# Reads the symbol list that dos/pk_layout_symbols.asm appends to the menu
# program and writes the values nasm gave them as a C++ header and as JSON,
# for the builder's and the DOS tests' layouts to be compared with.
# A label becomes its file position and, when a patch table word holds it,
# the number of that word.
cmake_minimum_required(VERSION 3.20)
set(marker "PK-LAYOUT-SYMBOLS")
set(loadOffset 256)
file(READ ${ASSEMBLED} hex HEX)
string(HEX "${marker}" markerHex)
string(FIND "${hex}" "${markerHex}00" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${ASSEMBLED} holds no patch layout symbols")
endif()

function(byte_at position result)   # position in bytes
  math(EXPR digit "2 * ${position}")
  string(SUBSTRING "${hex}" ${digit} 2 pair)
  math(EXPR value "0x${pair}")
  set(${result} ${value} PARENT_SCOPE)
endfunction()
function(word_at position result)
  byte_at(${position} low)
  math(EXPR next "${position} + 1")
  byte_at(${next} high)
  math(EXPR value "${low} + 256 * ${high}")
  set(${result} ${value} PARENT_SCOPE)
endfunction()

word_at(3 tableAddress)
math(EXPR table "${tableAddress} - ${loadOffset}")

string(LENGTH "${marker}" markerLength)
math(EXPR position "${at} / 2 + ${markerLength} + 1")
set(cpp "")
set(json "")
while(TRUE)
  byte_at(${position} kind)
  if(kind EQUAL 0)
    break()
  endif()
  math(EXPR position "${position} + 1")
  set(name "")
  byte_at(${position} character)
  while(NOT character EQUAL 0)
    string(ASCII ${character} letter)
    string(APPEND name "${letter}")
    math(EXPR position "${position} + 1")
    byte_at(${position} character)
  endwhile()
  math(EXPR position "${position} + 1")
  word_at(${position} value)
  math(EXPR position "${position} + 2")
  if(kind EQUAL 67)  # C
    string(APPEND cpp "constexpr int ${name} = ${value};\n")
    string(APPEND json "  \"${name}\": ${value},\n")
  else()  # L
    math(EXPR labelPosition "${value} - ${loadOffset}")
    string(APPEND cpp "constexpr int ${name}_position = ${labelPosition};\n")
    string(APPEND json "  \"${name}_position\": ${labelPosition},\n")
    foreach(word RANGE 0 63)
      math(EXPR wordPosition "${table} + 2 * ${word}")
      word_at(${wordPosition} held)
      if(held EQUAL value)
        string(APPEND cpp "constexpr int ${name}_word = ${word};\n")
        string(APPEND json "  \"${name}_word\": ${word},\n")
        break()
      endif()
    endforeach()
  endif()
endwhile()
string(REGEX REPLACE ",\n$" "\n" json "${json}")

file(WRITE ${HEADER}
  "// Generated from dos/pk.asm by the build: the values nasm gave the symbols\n"
  "// of the patch layout, named as pk.asm names them.\n"
  "#pragma once\n\nnamespace pickmate::pkAsm {\n\n${cpp}\n}  // namespace pickmate::pkAsm\n")
file(WRITE ${JSON} "{\n${json}}\n")
