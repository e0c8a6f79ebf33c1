# ty_box2d_from_source(DIR): builds Box2D 2.4 from its source folder DIR as a shared library in
# this build, in place of the installed package, and names it box2d::box2d as the package does.
# Floating-point contraction stays off in it as in the game's own code: a compiler that fuses
# a * b + c into one instruction (GCC does by default for ARM64, and for x86-64 with FMA enabled)
# rounds once instead of twice, and the same scenario then drifts from the x86-64 world.
function(ty_box2d_from_source dir)
  get_filename_component(dir "${dir}" ABSOLUTE)
  if(NOT EXISTS "${dir}/CMakeLists.txt" OR NOT EXISTS "${dir}/include/box2d/box2d.h")
    message(FATAL_ERROR "TY_BOX2D_SOURCE: ${dir} is not a Box2D source folder "
                        "(it needs CMakeLists.txt and include/box2d/box2d.h)")
  endif()
  file(STRINGS "${dir}/CMakeLists.txt" project_line REGEX "^project\\(box2d VERSION [0-9.]+\\)")
  string(REGEX MATCH "[0-9]+\\.[0-9]+(\\.[0-9]+)?" version "${project_line}")
  if(NOT version MATCHES "^2\\.4(\\.|$)")
    message(FATAL_ERROR "TY_BOX2D_SOURCE: ${dir} holds Box2D '${version}'; the game needs 2.4")
  endif()
  # Box2D's own options, as Debian builds it: a shared library, no tests, testbed or documents.
  # Its CMakeLists asks for an old CMake; policy CMP0077 lets these variables set its options.
  set(CMAKE_POLICY_DEFAULT_CMP0077 NEW)
  set(BUILD_SHARED_LIBS ON)
  set(BOX2D_BUILD_UNIT_TESTS OFF)
  set(BOX2D_BUILD_TESTBED OFF)
  set(BOX2D_BUILD_DOCS OFF)
  set(BOX2D_USER_SETTINGS OFF)
  # SYSTEM: its headers are included as the package's are, outside the game's warnings.
  add_subdirectory("${dir}" "${PROJECT_BINARY_DIR}/box2d" EXCLUDE_FROM_ALL SYSTEM)
  # -w: Box2D's own code is not held to the game's warnings (-Wextra finds unused variables in it).
  target_compile_options(box2d PRIVATE -ffp-contract=off -fno-fast-math -w)
  add_library(box2d::box2d ALIAS box2d)
  message(STATUS "Box2D ${version} from source: ${dir} (floating-point contraction off)")
endfunction()
