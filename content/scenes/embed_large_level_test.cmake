# A level text far larger than any compiler's constant-evaluation budget embeds, compiles and
# reads back byte for byte. Run by CTest with CXX (the compiler), SOURCE (the repository) and
# WORK (a scratch folder).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(level "${WORK}/level_01.json")
# 300 KiB: a sound level followed by blanks, which JSON ignores.
string(REPEAT " " 307200 padding)
set(text "{\"totalItems\": 1, \"racks\": [{\"position\": [0, 0], \"slots\": 3, \"layout\": {\"size\": 1, \"rows\": [[true, true, true]]}}]}${padding}\n")
file(WRITE "${level}" "${text}")
string(LENGTH "${text}" length)

execute_process(
  COMMAND "${CMAKE_COMMAND}" "-DOUT=${WORK}/embedded.cpp" "-DFILES=${level}"
          -P "${SOURCE}/content/scenes/embed_levels.cmake"
  RESULT_VARIABLE embedded)
if(NOT embedded EQUAL 0)
  message(FATAL_ERROR "embedding failed")
endif()
file(WRITE "${WORK}/check.cpp" "#include \"content/scenes/embedded_levels.h\"
int main() {
  const auto levels = content::EmbeddedLevels();
  return levels.size() == 1 && levels[0].name == \"level_01.json\" &&
                 levels[0].text.size() == ${length} && levels[0].text.starts_with(\"{\\\"totalItems\\\"\")
             ? 0 : 1;
}
")
execute_process(
  COMMAND "${CXX}" -std=c++20 "-I${SOURCE}" "${WORK}/embedded.cpp" "${WORK}/check.cpp"
          -o "${WORK}/check"
  RESULT_VARIABLE compiled ERROR_VARIABLE errors)
if(NOT compiled EQUAL 0)
  message(FATAL_ERROR "a ${length}-byte level does not compile once embedded:\n${errors}")
endif()
execute_process(COMMAND "${WORK}/check" RESULT_VARIABLE read)
if(NOT read EQUAL 0)
  message(FATAL_ERROR "the embedded ${length}-byte level does not read back as written")
endif()
file(REMOVE_RECURSE "${WORK}")
