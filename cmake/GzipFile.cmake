# cmake -DINPUT=FILE -DOUTPUT=FILE.gz -P GzipFile.cmake: the file compressed
# as Debian wants its manual pages and changelogs: the most (-9), and with
# no name or time stamp inside (-n), so the same file gives the same bytes.
execute_process(COMMAND gzip -9 -n -c ${INPUT} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "gzip of ${INPUT} failed: ${status}")
endif()
