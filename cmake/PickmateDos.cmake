# The DOS side of the build: assembling with nasm, and the files a new menu
# directory starts from.
include_guard(GLOBAL)
find_program(NASM_EXECUTABLE nasm REQUIRED)

# Assembles source (a path in the current source folder) into output (a path
# in the current binary folder), with the source's folder searched for
# %include; the further arguments are the files it includes.
function(pickmate_nasm output source)
  set(source_file ${CMAKE_CURRENT_SOURCE_DIR}/${source})
  set(target_file ${CMAKE_CURRENT_BINARY_DIR}/${output})
  get_filename_component(source_folder ${source_file} DIRECTORY)
  get_filename_component(target_folder ${target_file} DIRECTORY)
  add_custom_command(
    OUTPUT ${target_file}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${target_folder}
    COMMAND ${NASM_EXECUTABLE} -f bin -I ${source_folder}/ -o ${target_file} ${source_file}
    DEPENDS ${source_file} ${ARGN}
    COMMENT "Assembling ${output}"
    VERBATIM)
endfunction()

# Each file of a new menu directory: the name it has in the build tree's
# dos/ folder (make cannot handle "#" in file names), then its DOS name.
# The install rules and the pickmate command both take the names from here.
set(PICKMATE_MENU_FILES
  pk.com "#PK.COM"
  task.com "#TASK.COM"
  cancel.bat "#CANCEL.BAT"
  example.pcl "@CMENU.PCL"
  example-options.bat "@C10@C01.BAT")
