# The DOS side of the build: assembling with nasm, and the files a new menu
# directory starts from.
include_guard(GLOBAL)
find_program(NASM_EXECUTABLE nasm REQUIRED)

set(PICKMATE_NASM_DEPFILE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/NasmDepfile.cmake)
# Where dos/ puts the values of pk.asm's patch layout symbols (pk_layout_symbols.h
# and .json), for the builder's check and the DOS tests.
set(PICKMATE_PK_LAYOUT_SYMBOLS_DIR ${CMAKE_BINARY_DIR}/dos/generated)

# Assembles source (a path in the current source folder, or an absolute one)
# into output (a path in the current binary folder), with the source's folder
# searched for %include. nasm writes the files it read into a depfile, so a
# change to any of them assembles the program again.
function(pickmate_nasm output source)
  get_filename_component(source_file ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set(target_file ${CMAKE_CURRENT_BINARY_DIR}/${output})
  get_filename_component(source_folder ${source_file} DIRECTORY)
  get_filename_component(target_folder ${target_file} DIRECTORY)
  set(depfile ${target_file}.d)
  cmake_parse_arguments(PARSE_ARGV 2 nasm "" "" "INCLUDE")
  set(include_options -I ${source_folder}/)
  foreach(folder ${nasm_INCLUDE})
    list(APPEND include_options -I ${folder}/)
  endforeach()
  add_custom_command(
    OUTPUT ${target_file}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${target_folder}
    COMMAND ${NASM_EXECUTABLE} -f bin ${include_options} -MD ${depfile} -MT ${target_file} -o ${target_file}
            ${source_file}
    # nasm 2.16.01 leaves the included files out of the depfile; this adds them.
    COMMAND ${CMAKE_COMMAND} -DDEPFILE=${depfile} -DSOURCE=${source_file} "-DFOLDERS=${source_folder};${nasm_INCLUDE}"
            -P ${PICKMATE_NASM_DEPFILE_SCRIPT}
    MAIN_DEPENDENCY ${source_file}
    DEPENDS ${PICKMATE_NASM_DEPFILE_SCRIPT}
    DEPFILE ${depfile}
    COMMENT "Assembling ${output}"
    VERBATIM)
endfunction()

# The DOS names of the menu system's files are the kit's (kit/menu_system.h),
# where the programs take them from: read here as kit_<name>.
set(kit_names_header ${PROJECT_SOURCE_DIR}/kit/menu_system.h)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${kit_names_header})
file(STRINGS ${kit_names_header} kit_name_lines REGEX "^inline const Text [A-Za-z]+ = \"[^\"]*\";")
foreach(line ${kit_name_lines})
  string(REGEX REPLACE "^inline const Text ([A-Za-z]+) = .*" "\\1" name "${line}")
  string(REGEX REPLACE "^inline const Text [A-Za-z]+ = \"([^\"]*)\";.*" "\\1" value "${line}")
  set(kit_${name} "${value}")
endforeach()
foreach(name menuTemplateName taskTemplateName cancelTemplateName definitionTail)
  if(NOT DEFINED kit_${name})
    message(FATAL_ERROR "${kit_names_header} names no ${name}")
  endif()
endforeach()

# Each file of a new menu directory: the name it has in the build tree's
# dos/ folder (make cannot handle "#" in file names), then its DOS name.
# The install rules and the pickmate command both take the names from here.
set(PICKMATE_MENU_FILES
  pk.com "${kit_menuTemplateName}"
  task.com "${kit_taskTemplateName}"
  cancel.bat "${kit_cancelTemplateName}"
  example.pcl "@C${kit_definitionTail}"  # the example is menu system C's
  example-options.bat "@C10@C01.BAT")    # its Set Options choice
