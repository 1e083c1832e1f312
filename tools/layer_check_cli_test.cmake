# layer_check on a root that holds no sources: it says it found nothing and exits 1. Run by
# CTest with LAYER_CHECK (the tool) and ROOT (a folder that does not exist).
execute_process(COMMAND "${LAYER_CHECK}" "${ROOT}" RESULT_VARIABLE code OUTPUT_VARIABLE out)
if(NOT code EQUAL 1 OR NOT out MATCHES "found no .h or .cpp file")
  message(FATAL_ERROR "layer_check exited ${code} and printed:\n${out}\nwanted exit 1 and 'found no .h or .cpp file'")
endif()
