add_library(bubble_options INTERFACE)
target_compile_options(bubble_options INTERFACE -Wall -Wextra -Wno-unused-parameter)
# GCC 12 at -O3 reports -Wrestrict on "literal" + std::string&& inside libstdc++
# (GCC bug 105329, fixed in 13): a false positive, so it is off for that compiler.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(bubble_options INTERFACE -Wno-restrict)
endif()
if(BUBBLE_WERROR)
  target_compile_options(bubble_options INTERFACE -Werror)
endif()
if(BUBBLE_SANITIZE)
  target_compile_options(bubble_options INTERFACE -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(bubble_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()

# Collects the sources of a layer folder, optionally leaving out sub-folders.
function(bubble_collect_sources out dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  foreach(ex IN LISTS ARGN)
    list(FILTER srcs EXCLUDE REGEX "^${dir}/${ex}/")
  endforeach()
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()
