# The help pages written again by a generator built under AddressSanitizer (included by
# tools/CMakeLists.txt; the test tools/HelpPagesSanitized of tests/CMakeLists.txt runs
# orv_helpgen_sanitized where it exists).
#
# The generator plays every variation through thousands of clicks and check ticks, and
# a step of a game may free piles (a game lost at its check tick empties the board): a
# pile held across such a step is read after it was freed, and the page may rest on
# whatever lay in that memory. Run under the sanitizers, a read of freed memory stops
# the run at the game that does it, with the line that read, in the generator or in the
# engine it runs: the games' handlers, the session and the board are compiled again,
# instrumented, for this generator alone. The test runs it over every page and holds
# each page it writes to the one the plain generator wrote for the build.
#
# The build itself writes the pages with the plain generator. It used to write them
# with this one, which made every change under session/, games/ or cardtable/ pay for
# its run at the next build (on the test build beside other builds, a load of 11 to 18:
# the pages took 74 to 202 s of wall time of a one-line change's 115 to 256 s).
#
# On by default in debug builds (the test build is one), unless the whole build is
# sanitized already (scripts/test-sanitize.sh, ORV_FUZZ); where the compiler cannot
# link a sanitized program, configuring says so and the test is not there. The cost,
# measured on the test build: compiling the engine again 330 s of CPU, the generator's
# own sources 50 s (none where the compiler cache has them); a run 136 s of CPU on a
# machine loaded three and a half times its cores (plain: 9 s), the largest worker
# holding 850 MB, most of it the quarantine below and the memory it kept (below).
# "address;undefined" in ORV_HELPGEN_SANITIZERS adds the undefined-behaviour checks
# (scripts/test-sanitize.sh runs them on the whole program).
set(orv_helpgen_sanitized_default OFF)
if(CMAKE_BUILD_TYPE STREQUAL "Debug" AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize=" AND NOT ORV_FUZZ)
  set(orv_helpgen_sanitized_default ON)
endif()
option(ORV_HELPGEN_SANITIZED "Write the help pages with a generator built under the sanitizers"
       ${orv_helpgen_sanitized_default})
set(ORV_HELPGEN_SANITIZERS "address" CACHE STRING "The sanitizers of orv_helpgen_sanitized (address, undefined)")

if(ORV_HELPGEN_SANITIZED)
  list(JOIN ORV_HELPGEN_SANITIZERS "," orv_helpgen_sanitizers)
  set(orv_helpgen_sanitize -fsanitize=${orv_helpgen_sanitizers} -fno-sanitize-recover=all)
  # GCC's vptr check reports a call through a pointer to a member function of a base
  # that is not the first (the variation dispatch) as a call on the wrong type: it
  # checks the pointer after adjusting it. Clang checks the object itself.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND orv_helpgen_sanitizers MATCHES "undefined")
    list(APPEND orv_helpgen_sanitize -fno-sanitize=vptr)
  endif()
  include(CheckCXXSourceCompiles)
  list(JOIN orv_helpgen_sanitize " " CMAKE_REQUIRED_FLAGS)
  set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=${orv_helpgen_sanitizers})
  check_cxx_source_compiles("int main() { return 0; }" ORV_HAS_HELPGEN_SANITIZERS)
  unset(CMAKE_REQUIRED_FLAGS)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(ORV_HAS_HELPGEN_SANITIZERS)
    # The engine the generator runs (the games' handlers, the session, the board) is
    # compiled again, instrumented: a freed pile read inside a handler is reported
    # where it is read. The libraries below it (platform, resources) are not: they
    # hold no piles.
    set(orv_engine_sanitized_srcs)
    foreach(lib orv_cardtable orv_session orv_games)
      get_target_property(lib_srcs ${lib} SOURCES)
      list(APPEND orv_engine_sanitized_srcs ${lib_srcs})
    endforeach()
    add_library(orv_engine_sanitized STATIC ${orv_engine_sanitized_srcs})
    orv_autogen_follows_sources(orv_engine_sanitized "${orv_engine_sanitized_srcs}")
    target_include_directories(orv_engine_sanitized PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(orv_engine_sanitized PUBLIC orv_platform)
    # At -Og: at -O0 the run takes three times as long as at -O1 (148 CPU-seconds against
    # 50), while -Og compiles the engine and the generator in 69 CPU-seconds against
    # -O1's 107 and runs in about 62. Nothing the sanitizers see is lost: -Og keeps
    # more of each variable in memory, where they check it, than -O1 does.
    target_compile_options(orv_engine_sanitized PRIVATE ${orv_helpgen_sanitize} -Og -fno-omit-frame-pointer)
    add_executable(orv_helpgen_sanitized ${CMAKE_CURRENT_SOURCE_DIR}/helpgen/main.cpp ${helpgen_lib_srcs})
    set_target_properties(orv_helpgen_sanitized PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
    target_include_directories(orv_helpgen_sanitized PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/helpgen)
    target_compile_options(orv_helpgen_sanitized PRIVATE ${orv_helpgen_sanitize} -Og -fno-omit-frame-pointer)
    target_link_options(orv_helpgen_sanitized PRIVATE -fsanitize=${orv_helpgen_sanitizers})
    list(TRANSFORM helpgen_links REPLACE "^orv_(cardtable|session|games)$" orv_engine_sanitized
         OUTPUT_VARIABLE orv_helpgen_sanitized_links)
    list(REMOVE_DUPLICATES orv_helpgen_sanitized_links)
    target_link_libraries(orv_helpgen_sanitized PRIVATE ${orv_helpgen_sanitized_links})
    # Its sources are the program's, compiled one by one in their own libraries already:
    # here they may go in batches, as the tests' do.
    set_target_properties(orv_engine_sanitized orv_helpgen_sanitized PROPERTIES UNITY_BUILD ${ORV_BATCH_TESTS})
    if(ORV_BATCH_TESTS AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(orv_engine_sanitized PRIVATE -Wno-subobject-linkage)
      target_compile_options(orv_helpgen_sanitized PRIVATE -Wno-subobject-linkage)
    endif()
    # The environment the test runs it in: any report stops the run and fails the test.
    # Freed memory stays poisoned (in quarantine) until 256 MB more was freed after it;
    # a game's whole run frees less than that, so a pile it frees is poisoned to the end
    # of the game's run, but for game 190, which frees 1.0 GB
    # (measured: the median game 18 MB, 99 in 100 games under 100 MB, the next largest
    # 200 MB). Each worker is a process with a quarantine of its own. The report names
    # the read and its stack, not the stacks of the allocation and the free
    # (malloc_context_size=0 saves a tenth of the run; set it higher by hand to see them).
    # Memory that leaves the quarantine stays with the worker for its next allocations
    # instead of going back to the system every few seconds, which the worker then faulted
    # in afresh (allocator_release_to_os_interval_ms=-1: the run's CPU 223 s down to 136,
    # its system time 83 s to 32; the largest worker 850 MB instead of 640).
    set_property(TARGET orv_helpgen_sanitized PROPERTY ORV_RUN_ENV
        "ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:quarantine_size_mb=256:malloc_context_size=0:allocator_release_to_os_interval_ms=-1"
        "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/sanitize/lsan.supp:print_suppressions=0"
        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=${CMAKE_SOURCE_DIR}/tests/sanitize/ubsan.supp")
  else()
    message(WARNING "ORV_HELPGEN_SANITIZED: ${CMAKE_CXX_COMPILER} cannot link with -fsanitize=${orv_helpgen_sanitizers}; "
                    "the help pages are not written again under the sanitizers")
  endif()
endif()
