# Each layer is one static library made of every source below its folder, so the
# game, the tools, the tests and the benchmarks all link the same code.
# `exclude` is a regular expression of sources kept out of the library.
# A layer compiles as batches of LIB_UNITY_BATCH neighbouring sources (CMake's unity build):
# most of a source's compile is the headers it includes, which a batch parses once. A source
# keeps its file-local names in a namespace of its own (or names them apart), so that the files
# of one batch do not collide. LIB_UNITY_BATCH=1 compiles every source alone.
set(LIB_UNITY_BATCH 8 CACHE STRING "Sources per translation unit of a library (1: one each)")
function(add_layer name folder exclude)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.c)
  if(exclude)
    list(FILTER _src EXCLUDE REGEX "${exclude}")
  endif()
  if(_src)
    add_library(${name} STATIC ${_src})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    if(NOT LIB_UNITY_BATCH EQUAL 1)
      set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${LIB_UNITY_BATCH})
    endif()
    set(${name}_KIND PUBLIC PARENT_SCOPE)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    set(${name}_KIND INTERFACE PARENT_SCOPE)
  endif()
endfunction()

# One executable per sub-folder of `folder` holding sources, named prefix + sub-folder.
# The names of the executables made are returned in `out`.
function(add_executables_per_folder folder prefix libs out)
  set(_made "")
  file(GLOB _dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${folder}/*)
  foreach(_dir ${_dirs})
    if(IS_DIRECTORY ${_dir})
      get_filename_component(_name ${_dir} NAME)
      file(GLOB _src CONFIGURE_DEPENDS ${_dir}/*.cpp)
      if(_src)
        add_executable(${prefix}${_name} ${_src})
        target_link_libraries(${prefix}${_name} PRIVATE ${libs})
        list(APPEND _made ${prefix}${_name})
      endif()
    endif()
  endforeach()
  set(${out} ${_made} PARENT_SCOPE)
endfunction()
