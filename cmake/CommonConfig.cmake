# One interface target carries the language standard and the warnings for all our targets.
add_library(lumenta_common INTERFACE)
target_compile_features(lumenta_common INTERFACE cxx_std_20)
target_compile_options(lumenta_common INTERFACE
  -Wall -Wextra -Wold-style-cast -Wnon-virtual-dtor -Wno-missing-field-initializers)
# GCC 12 reports false uninitialised reads inside std::variant copies.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(lumenta_common INTERFACE -Wno-maybe-uninitialized)
endif()
if(LUMENTA_WERROR)
  target_compile_options(lumenta_common INTERFACE -Werror)
endif()
if(LUMENTA_SANITIZE)
  target_compile_options(lumenta_common INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
  target_link_options(lumenta_common INTERFACE -fsanitize=address,undefined)
endif()
if(LUMENTA_TESTS)
  target_compile_definitions(lumenta_common INTERFACE _GLIBCXX_ASSERTIONS)
endif()
