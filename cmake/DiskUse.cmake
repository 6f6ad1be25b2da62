# Keeps build trees small: three of them (release, tests, sanitizers) must fit
# on a CI machine's disk beside the compiler cache.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)

# Debug info is most of every object and binary; compressed it takes a quarter to a half.
if(CMAKE_BUILD_TYPE MATCHES "Deb")
  check_cxx_compiler_flag(-gz BUBBLE_HAS_GZ)
  if(BUBBLE_HAS_GZ)
    add_compile_options(-gz)
  endif()
  add_link_options(LINKER:--compress-debug-sections=zlib)
endif()

# Thin archives name their objects instead of holding a second copy of them.
execute_process(COMMAND ${CMAKE_AR} --version OUTPUT_VARIABLE bubble_ar_version ERROR_QUIET)
if(bubble_ar_version MATCHES "^GNU ar")
  foreach(lang C CXX)
    set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
  endforeach()
endif()

# Sanitizer builds hold millions of relative relocations (check records in data);
# packed they take a few megabytes instead of a third of each binary.
if(BUBBLE_SANITIZE)
  check_linker_flag(CXX LINKER:-z,pack-relative-relocs BUBBLE_HAS_RELR)
  if(BUBBLE_HAS_RELR)
    add_link_options(LINKER:-z,pack-relative-relocs)
  endif()
endif()
