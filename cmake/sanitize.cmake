# ZEV_SANITIZE: everything built with AddressSanitizer and UBSan, any report
# fatal (CI runs the tests so, in a build folder of its own).
# ZEV_FUZZ (clang only): the same, plus the libFuzzer targets of fuzz/.
option(ZEV_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(ZEV_FUZZ "Build the libFuzzer targets in fuzz/ (clang; sanitized)" OFF)
if(ZEV_SANITIZE OR ZEV_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(ZEV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ZEV_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
