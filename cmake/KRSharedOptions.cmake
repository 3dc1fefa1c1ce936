# Compiler settings shared by every target of the project.
include(GNUInstallDirs)

add_library(krs_warnings INTERFACE)
target_compile_options(krs_warnings INTERFACE -Wall -Wextra)
install(TARGETS krs_warnings EXPORT KRSharedTargets)

if(KRS_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(KRS_BUILD_FUZZ)
  # The sanitizers in every target. Coverage for libFuzzer (KRS_FUZZ_COVERAGE) only where the
  # fuzzer is to learn from it: the library, and the code that fuzz/CMakeLists.txt names as what a
  # target tests. The fuzz programs add the fuzzer main themselves.
  set(KRS_FUZZ_COVERAGE -fsanitize=fuzzer-no-link)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
