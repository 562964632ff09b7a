# A layer of the system is a folder that is its own include root and its own
# static library, linked only to the layers it may see. Includes name headers
# alone ("text.h"), so a header of a layer the library does not link is not
# found: the include paths are what keeps the layers apart.
#
# Every header of the layer is also compiled on its own, with nothing but the
# layer's own usage requirements, as part of the normal build. A header that
# reaches into a layer its library may not see fails the build even when each
# source that includes it happens to see that layer too.
function(pickmate_header_check library)
  if(NOT PICKMATE_HEADER_CHECKS)
    return()
  endif()
  set(headers "")
  foreach(folder ${ARGN})
    file(GLOB folder_headers CONFIGURE_DEPENDS ${folder}/*.h)
    list(APPEND headers ${folder_headers})
  endforeach()
  set(probes "")
  foreach(header ${headers})
    get_filename_component(header_name ${header} NAME)
    set(probe ${CMAKE_CURRENT_BINARY_DIR}/header_check/${header_name}.cpp)
    file(CONFIGURE OUTPUT ${probe}
         CONTENT "// Compiled only to show that the header stands alone.\n#include \"${header_name}\"\n")
    list(APPEND probes ${probe})
  endforeach()
  if(probes)
    add_library(${library}_header_check OBJECT ${probes})
    target_link_libraries(${library}_header_check PRIVATE ${library})
  endif()
endfunction()

# pickmate_layer(NAME FOLDER [WINGS subfolder...] [SEES library...] [SOURCES file...])
# The library NAME from every .cpp of FOLDER and of its WINGS (or the SOURCES
# given). A wing is a subfolder that groups the files of one concern; it is
# part of the layer, so each wing is an include root of the layer as well.
function(pickmate_layer name folder)
  cmake_parse_arguments(PARSE_ARGV 2 layer "" "" "WINGS;SEES;SOURCES")
  set(folders ${folder})
  foreach(wing ${layer_WINGS})
    list(APPEND folders ${folder}/${wing})
  endforeach()
  if(NOT layer_SOURCES)
    foreach(each ${folders})
      file(GLOB each_sources CONFIGURE_DEPENDS ${each}/*.cpp)
      list(APPEND layer_SOURCES ${each_sources})
    endforeach()
  endif()
  add_library(${name} STATIC ${layer_SOURCES})
  target_include_directories(${name} PUBLIC ${folders})
  if(layer_SEES)
    target_link_libraries(${name} PUBLIC ${layer_SEES})
  endif()
  pickmate_header_check(${name} ${folders})
endfunction()
