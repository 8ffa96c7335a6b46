# cmake -DSOURCE_DIR=<repository> -P CheckGameIncludes.cmake
# Fails naming each game source that includes a platform header (SDL, curl, SQLite, tinyxml2).
# Those headers sit on the system include path, so only a look at the sources keeps them to
# the engine.
file(GLOB_RECURSE sources ${SOURCE_DIR}/Classes/*.h ${SOURCE_DIR}/Classes/*.cpp)
set(found "")
foreach(source ${sources})
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL|curl/|sqlite3|tinyxml2)")
  foreach(line ${lines})
    file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
    string(STRIP "${line}" line)
    string(APPEND found "  ${name}: ${line}\n")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "Game code includes platform headers, which only the engine may use:\n"
                      "${found}")
endif()
