# Include paths keep a layer's headers out of reach only when headers are
# named alone: "platform/raw_keyboard.h" or "../platform/..." would find them
# anyway. Fails naming every include of a layer that holds a path.
# Run as: cmake -DFOLDERS=a;b -P includes_by_name.cmake
set(found "")
foreach(folder ${FOLDERS})
  file(GLOB sources ${folder}/*.cpp ${folder}/*.h)
  foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*/")
    foreach(line ${includes})
      string(APPEND found "\n  ${source}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "includes that name a path, past the layers:${found}")
endif()
