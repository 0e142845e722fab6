# What every fracbase target shares; included by the main build and by the
# fuzz build (tests/fuzz), which compiles the core on its own.

# Strict warnings for our own targets only.
add_library(fracbase_warnings INTERFACE)
add_library(fracbase::warnings ALIAS fracbase_warnings)
target_compile_options(fracbase_warnings INTERFACE
  -Wall -Wextra -Wconversion -Wshadow $<$<BOOL:${FRACBASE_WERROR}>:-Werror>)

# Headers are included by their folder: "runtime/number_reader.h". Each
# library of src/ exports an include root of its own in the build tree that
# holds a link to its folder and nothing else, so that a target finds the
# headers of the libraries it links and no others: the framework cannot
# include the conversion or the facts, the runtime neither of those, and
# nothing but the entry box's editor, the framework and the window module
# sees Qt (tests/layering proves it). Call from the library's folder.
function(fracbase_export_headers target)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${PROJECT_BINARY_DIR}/include/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# Link-time optimization (FRACBASE_LTO) of the converter and the libraries
# it links, so that the core's reading and writing inline into its loop
# across files (bench/README.md, the command-line converter's list).
function(fracbase_link_time_optimization)
  if(FRACBASE_LTO)
    set_property(TARGET ${ARGN} PROPERTY INTERPROCEDURAL_OPTIMIZATION ON)
  endif()
endfunction()
