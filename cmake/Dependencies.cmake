# Every library the program uses, found once; the targets link what they need.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Network Test)
find_package(PkgConfig REQUIRED)
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(SHAPELIB REQUIRED IMPORTED_TARGET shapelib)
pkg_check_modules(LIBMDB REQUIRED IMPORTED_TARGET libmdb)
pkg_check_modules(FREEXL REQUIRED IMPORTED_TARGET freexl)
find_package(ZLIB REQUIRED)
find_package(CURL REQUIRED)
find_package(JPEG REQUIRED)
find_package(PNG REQUIRED)
find_package(SQLite3 REQUIRED)

# libEMF ships neither a CMake nor a pkg-config file.
find_path(LIBEMF_INCLUDE_DIR libEMF/emf.h REQUIRED)
find_library(LIBEMF_LIBRARY EMF REQUIRED)
add_library(LibEMF::LibEMF UNKNOWN IMPORTED)
set_target_properties(LibEMF::LibEMF PROPERTIES
  IMPORTED_LOCATION ${LIBEMF_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${LIBEMF_INCLUDE_DIR})

if(LC_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(LC_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
