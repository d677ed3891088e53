# -DSANITIZE=address builds with AddressSanitizer and UBSan, -DSANITIZE=thread with
# ThreadSanitizer. -DFUZZ=ON (clang) adds the fuzzer's coverage instrumentation to everything
# and the libFuzzer targets in fuzz/; they run under AddressSanitizer and UBSan, so the same
# build also serves the sanitizer run of the test suites.
if(FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  if(SANITIZE STREQUAL "")
    set(SANITIZE address)
  elseif(NOT SANITIZE STREQUAL "address")
    message(FATAL_ERROR "FUZZ builds with SANITIZE=address only")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
if(SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(NOT SANITIZE STREQUAL "")
  message(FATAL_ERROR "SANITIZE must be empty, address or thread")
endif()
add_compile_options(-Wall -Wextra -Wno-unused-parameter)
# CI builds with WARNINGS_AS_ERRORS=ON so that a new warning fails the build it appears in.
if(WARNINGS_AS_ERRORS)
  add_compile_options(-Werror)
endif()
