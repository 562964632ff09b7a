# Lists the tests of the build as ctest knows them and fails naming each
# name that is not fit to read: one with a blank or "#" (a parameter
# printed into it), one that ends in a bare case number, one longer than
# LONGEST characters.
execute_process(COMMAND ${CTEST} --test-dir ${BUILD} --show-only=json-v1
                OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ctest --show-only failed with status ${status}")
endif()
string(JSON count LENGTH "${listing}" tests)
if(count EQUAL 0)
  message(FATAL_ERROR "ctest lists no test in ${BUILD}")
endif()
math(EXPR last "${count} - 1")
set(unfit "")
foreach(index RANGE ${last})
  string(JSON name GET "${listing}" tests ${index} name)
  string(LENGTH "${name}" length)
  if(name MATCHES "[ #]")
    string(APPEND unfit "\n  a parameter printed into it: ${name}")
  elseif(name MATCHES "/[0-9]+$")
    string(APPEND unfit "\n  a case without a name: ${name}")
  elseif(length GREATER LONGEST)
    string(APPEND unfit "\n  ${length} characters, over ${LONGEST}: ${name}")
  endif()
endforeach()
if(unfit)
  message(FATAL_ERROR "test names unfit to read:${unfit}")
endif()
