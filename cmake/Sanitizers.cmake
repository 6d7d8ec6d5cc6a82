# AddressSanitizer and UndefinedBehaviorSanitizer for every target of the build
# (LARKSPIRE_SANITIZE; scripts/test --sanitize), and the libFuzzer
# instrumentation the fuzz targets need (LARKSPIRE_FUZZ; scripts/fuzz).
option(LARKSPIRE_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(LARKSPIRE_FUZZ "Build the libFuzzer targets in fuzz/ (clang only)" OFF)

if(LARKSPIRE_SANITIZE OR LARKSPIRE_FUZZ)
  # An undefined-behaviour finding stops the program, so a test run cannot pass over it.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(LARKSPIRE_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
