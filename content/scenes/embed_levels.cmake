# Writes the level files given in FILES (separated by |) into OUT as byte strings, in file-name
# order, for content/scenes/embedded_levels.h. Every byte goes in as a hex escape and each text
# takes its length from sizeof: no level text, however large or odd, can end the literal early
# or send the compiler round a constant-evaluation loop over it.
string(REPLACE "|" ";" files "${FILES}")
set(texts "")
set(body "")
set(count 0)
foreach(file IN LISTS files)
  if(file STREQUAL "")
    continue()
  endif()
  get_filename_component(name "${file}" NAME)
  file(READ "${file}" hex HEX)
  # 32 bytes a line, then each pair of hex digits as one escape.
  string(REGEX REPLACE "(................................................................)" "\\1\"\n    \""
         hex "${hex}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" hex "${hex}")
  string(APPEND texts "// ${name}\nconstexpr char kText${count}[] =\n    \"${hex}\";\n")
  string(APPEND body "    {\"${name}\", std::string_view(kText${count}, sizeof kText${count} - 1)},\n")
  math(EXPR count "${count} + 1")
endforeach()

set(out "// Generated from content/levels by content/scenes/embed_levels.cmake; edit the level files.\n")
string(APPEND out "#include \"content/scenes/embedded_levels.h\"\n\nnamespace content {\n\n")
if(count GREATER 0)
  string(APPEND out "namespace {\n${texts}\nconstexpr EmbeddedLevel kLevels[] = {\n${body}};\n}  // namespace\n\n")
  string(APPEND out "std::span<const EmbeddedLevel> EmbeddedLevels() {\n  return kLevels;\n}\n")
else()
  string(APPEND out "std::span<const EmbeddedLevel> EmbeddedLevels() {\n  return {};\n}\n")
endif()
string(APPEND out "\n}  // namespace content\n")

# Rewritten only when the text changes, so an unchanged level set compiles nothing again.
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
  if(old STREQUAL out)
    return()
  endif()
endif()
file(WRITE "${OUT}" "${out}")
