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
  # Coverage for libFuzzer in every target; the fuzz programs add the fuzzer main themselves.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
