# Project-wide compile flags. Floating point stays strict (no contraction, no fast-math) so that
# the same scenario gives the same world step for step.
add_compile_options(-Wall -Wextra -ffp-contract=off -fno-fast-math)
# Type errors of the JSON library name the offending key only with diagnostics on; it changes the
# library's ABI namespace, so it is defined for every target.
add_compile_definitions(JSON_DIAGNOSTICS=1)
if(CMAKE_BUILD_TYPE STREQUAL "Debug" OR CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo")
  add_compile_definitions(TY_DEVELOPMENT_BUILD=1)
endif()
if(TY_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  add_compile_definitions(TY_DEVELOPMENT_BUILD=1)
endif()
# GCC 12 at -O2 reports -Warray-bounds inside the JSON library's inlined std::map code (a known
# false positive of that compiler); debug and sanitizer builds keep the warning.
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-array-bounds)
endif()
# Release: -O2 measured as fast as -O3 for physics-heavy code and builds quicker.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")

# ty_module(NAME SOURCES... [DEPS ...]): a static library of the engine or the game, with the
# repository root as its include root.
function(ty_module name)
  cmake_parse_arguments(TM "" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  # Shared, so that every component type registers itself when the library loads (static archives
  # would drop registration-only objects).
  add_library(${name} SHARED ${TM_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${TM_PUBLIC_DEPS} PRIVATE ${TM_PRIVATE_DEPS})
endfunction()

# ty_test(NAME SOURCES... DEPS ...): a GoogleTest executable registered with CTest. Tests run from
# the repository root so that they find content/.
# Outside CI a test whose sources are not all written yet is skipped with a warning, so that one
# developer's unfinished folder does not stop everyone else's configure; CI refuses it.
function(ty_test name)
  cmake_parse_arguments(TT "" "" "SOURCES;DEPS" ${ARGN})
  foreach(src ${TT_SOURCES})
    if(NOT IS_ABSOLUTE ${src})
      set(src ${CMAKE_CURRENT_SOURCE_DIR}/${src})
    endif()
    if(NOT EXISTS ${src})
      if(DEFINED ENV{CI})
        message(FATAL_ERROR "${name}: missing source ${src}")
      endif()
      message(WARNING "${name}: skipped, ${src} does not exist yet")
      return()
    endif()
  endforeach()
  add_executable(${name} ${TT_SOURCES})
  target_link_libraries(${name} PRIVATE ${TT_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # The environment goes in through `cmake -E env` as the test's launcher: with PRE_TEST discovery,
  # CMake 3.25 splits a list-valued ENVIRONMENT property, so only its first variable would be set.
  # A cross build's emulator (scripts/cross-arm64) runs the test inside that environment.
  set(launcher ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
      TY_CONTENT_DIR=${PROJECT_SOURCE_DIR}/content ${CMAKE_CROSSCOMPILING_EMULATOR})
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${launcher}")
  # Parameter values stay out of test names: they may print as raw bytes or addresses.
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES)
endfunction()

# ty_glob_module(NAME PUBLIC_DEPS ... PRIVATE_DEPS ...): a library of every .cpp in the calling
# folder (an interface library while the folder has no sources yet).
# Subfolders with a CMakeLists.txt of their own are separate libraries and are left out.
function(ty_glob_module name)
  cmake_parse_arguments(TG "" "" "PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE sublists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(sub ${sublists})
    get_filename_component(subdir ${sub} DIRECTORY)
    list(FILTER srcs EXCLUDE REGEX "^${subdir}/")
  endforeach()
  if(srcs)
    ty_module(${name} SOURCES ${srcs} PUBLIC_DEPS ${TG_PUBLIC_DEPS} PRIVATE_DEPS ${TG_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${TG_PUBLIC_DEPS})
  endif()
endfunction()

# Adds every direct subfolder of the calling folder that has its own CMakeLists.txt.
function(ty_add_subfolders)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
