# The browser build: the same engine and game sources compiled by emscripten, with the web
# platform layer of this folder in place of SDL and the page's host in src/app/web. Included by the top-level CMakeLists.txt when
# the toolchain is emscripten; scripts/build-web.sh configures it.
#
# Host packages it borrows: nlohmann JSON (header-only) and stb_truetype's neighbour headers are
# not needed; SQLite comes as the amalgamation in VANTILE_SQLITE_DIR (fetched by the build script).

enable_language(C)

# Exceptions: the JSON reader reports bad data by throwing.
add_compile_options(-fexceptions)

set(VANTILE_SQLITE_DIR "" CACHE PATH "folder with sqlite3.c and sqlite3.h")
if(NOT EXISTS "${VANTILE_SQLITE_DIR}/sqlite3.c")
  message(FATAL_ERROR "VANTILE_SQLITE_DIR must hold the SQLite amalgamation (sqlite3.c, sqlite3.h)")
endif()

# Host headers are exposed one library at a time, never all of /usr/include (it would shadow
# emscripten's own C library headers).
set(WEB_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${WEB_HOST_HEADERS})
file(CREATE_LINK /usr/include/nlohmann ${WEB_HOST_HEADERS}/nlohmann SYMBOLIC)
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${WEB_HOST_HEADERS})
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)

# The save's SQLite: one connection per file, so WAL keeps its index in the heap (exclusive
# locking) instead of shared memory; no extensions, no threads.
add_library(vantile_sqlite STATIC ${VANTILE_SQLITE_DIR}/sqlite3.c)
target_include_directories(vantile_sqlite SYSTEM PUBLIC ${VANTILE_SQLITE_DIR})
target_compile_definitions(vantile_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_DEFAULT_LOCKING_MODE=1
                                                  SQLITE_DQS=0 SQLITE_OMIT_DEPRECATED)
target_compile_options(vantile_sqlite PRIVATE -w)
add_library(SQLite::SQLite3 INTERFACE IMPORTED GLOBAL)
target_link_libraries(SQLite::SQLite3 INTERFACE vantile_sqlite)

add_library(vantile_game STATIC)
target_link_libraries(vantile_game PUBLIC vantile_rules vantile_engine nlohmann_json::nlohmann_json)
target_include_directories(vantile_game PUBLIC ${CMAKE_SOURCE_DIR}/src)

# The backend the game library links: only the browser's fetch, to the server of the page.
add_library(vantile_backend STATIC ${CMAKE_SOURCE_DIR}/src/platform/web/FetchBackend.cpp
  ${CMAKE_SOURCE_DIR}/src/online/backend/RestRequests.cpp)
target_include_directories(vantile_backend PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(vantile_backend PUBLIC vantile_engine nlohmann_json::nlohmann_json)

# The portable layers; server, store, tools, tests and the SDL platform stay on the desktop.
foreach(dir src/base src/engine src/text_rules src/core src/audio src/looks src/session src/flow src/texts src/save src/online src/editor src/social src/solver src/ui)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endforeach()

# The session, its frame and scene builders, and the page's host (app/web: its main and backend);
# the desktop's main, headless host, backends and hint worker thread stay out (the page's hints
# run in slices).
file(GLOB WEB_APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/*.cpp ${CMAKE_SOURCE_DIR}/src/app/scene/*.cpp
     ${CMAKE_SOURCE_DIR}/src/app/web/*.cpp)
list(REMOVE_ITEM WEB_APP_SOURCES ${CMAKE_SOURCE_DIR}/src/app/main.cpp ${CMAKE_SOURCE_DIR}/src/app/HeadlessHost.cpp
     ${CMAKE_SOURCE_DIR}/src/app/ScriptDriver.cpp ${CMAKE_SOURCE_DIR}/src/app/GameBackend.cpp
     ${CMAKE_SOURCE_DIR}/src/app/ThreadHintRunner.cpp)

file(GLOB WEB_PLATFORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web/*.cpp)
list(REMOVE_ITEM WEB_PLATFORM_SOURCES ${CMAKE_SOURCE_DIR}/src/platform/web/FetchBackend.cpp)
add_executable(vantile ${WEB_APP_SOURCES} ${WEB_PLATFORM_SOURCES})
target_link_libraries(vantile PRIVATE vantile_game vantile_save vantile_sqlite)
set_target_properties(vantile PROPERTIES SUFFIX ".js")
target_link_options(vantile PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=32MB -sFETCH=1 -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=1
  -sEXPORTED_RUNTIME_METHODS=[ccall] -sEXPORTED_FUNCTIONS=[_main,_malloc,_free]
  -lidbfs.js -lhtml5 -sFORCE_FILESYSTEM=1
  --preload-file ${CMAKE_SOURCE_DIR}/resources@/resources
  -fexceptions)

# The random draws pinned by the desktop's tests, checked under node with this build's libc++
# (CTest web_pinned_draws).
add_executable(pinned_draws_check ${CMAKE_SOURCE_DIR}/tests/web/PinnedDrawsCheck.cpp)
target_include_directories(pinned_draws_check PRIVATE ${CMAKE_SOURCE_DIR}/tests/base)
target_link_libraries(pinned_draws_check PRIVATE vantile_base)
set_target_properties(pinned_draws_check PROPERTIES SUFFIX ".js")
# One file, the program inlined: node then needs no fetch of a .wasm beside it.
target_link_options(pinned_draws_check PRIVATE -sENVIRONMENT=node -sSINGLE_FILE=1 -fexceptions)

# The slowest slice of a hint's search under the page's memory settings, run by node
# (node build-web/cmake/hint_slices_bench.js; a benchmark, not a test: bench/README.md).
add_executable(hint_slices_bench ${CMAKE_SOURCE_DIR}/bench/web/HintSlicesBench.cpp)
target_include_directories(hint_slices_bench PRIVATE ${CMAKE_SOURCE_DIR}/bench/solver)
target_link_libraries(hint_slices_bench PRIVATE vantile_solver)
set_target_properties(hint_slices_bench PROPERTIES SUFFIX ".js")
target_link_options(hint_slices_bench PRIVATE -sENVIRONMENT=node -sSINGLE_FILE=1 -sALLOW_MEMORY_GROWTH=1
                    -sINITIAL_MEMORY=32MB -fexceptions)
