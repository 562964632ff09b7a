# cmake -DDEPFILE=... -DSOURCE=... -DFOLDERS=... -P NasmDepfile.cmake
# Completes the depfile nasm wrote for SOURCE with every file that SOURCE
# reaches through %include, looked up in FOLDERS as nasm looks them up:
# nasm 2.16.01 names only the source itself (fixed in 2.16.02), and a changed
# include file would then go unnoticed.
cmake_minimum_required(VERSION 3.20)
file(READ ${DEPFILE} rule)
string(REGEX REPLACE "\\\\\n" " " rule "${rule}")
string(STRIP "${rule}" rule)

set(pending ${SOURCE})
set(found "")
while(pending)
  list(POP_FRONT pending file)
  file(STRINGS ${file} lines REGEX "^[ \t]*%include[ \t]+\"[^\"]+\"")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*%include[ \t]+\"([^\"]+)\".*" "\\1" name "${line}")
    foreach(folder ${FOLDERS})
      if(EXISTS ${folder}/${name})
        get_filename_component(path ${folder}/${name} ABSOLUTE)
        if(NOT path IN_LIST found)
          list(APPEND found ${path})
          list(APPEND pending ${path})
        endif()
        break()
      endif()
    endforeach()
  endforeach()
endwhile()

foreach(path ${found})
  string(FIND " ${rule} " " ${path} " listed)
  if(listed EQUAL -1)
    string(APPEND rule " ${path}")
  endif()
endforeach()
file(WRITE ${DEPFILE} "${rule}\n")
