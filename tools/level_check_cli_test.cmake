# level_check on files no level should be: a number too large for any type, and a folder. Each
# gets its line and the run exits 1, where it used to abort. Run by CTest with LEVEL_CHECK (the
# tool) and WORK (a scratch folder).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/folder.json")
file(WRITE "${WORK}/overflow.json" "{\"totalItems\": 1e400, \"racks\": []}")
execute_process(COMMAND "${LEVEL_CHECK}" "${WORK}/overflow.json" "${WORK}/folder.json"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(want "${WORK}/overflow.json: /totalItems: number overflow parsing '1e400'
${WORK}/folder.json: cannot be read (it is a folder)
")
if(NOT code EQUAL 1 OR NOT out STREQUAL want)
  message(FATAL_ERROR "level_check exited ${code} and printed:\n${out}${err}\nwanted exit 1 and:\n${want}")
endif()
file(REMOVE_RECURSE "${WORK}")
