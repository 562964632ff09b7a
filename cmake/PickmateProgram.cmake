# A program of the system in its own folder: everything but main() is the
# library pickmate_<name>, so tests drive the same code. The library sees the
# kit only; main() alone is linked with the platform it hands to the program.
# Installed for the pickmate command, which runs it.
function(pickmate_program name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  pickmate_layer(pickmate_${name} ${CMAKE_CURRENT_SOURCE_DIR} SEES pickmate_kit SOURCES ${sources})

  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE pickmate_${name} pickmate_platform)
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/pickmate)
endfunction()
