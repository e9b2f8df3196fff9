# Compiling the core to WebAssembly for the page, with Debian's clang-22 and
# its C and C++ libraries for WASI (the wasm32-wasi name is where Debian
# puts them; clang calls that name deprecated, and says so).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)

set(CMAKE_CXX_COMPILER clang++-22)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_FLAGS_INIT "-Wno-deprecated")
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
