# tw_find_libraries(part): finds the Debian libraries behind one part of the
# engines (platform, unzip or skin) as imported targets, and appends what it
# cannot find to TW_MISSING_LIBRARIES. The tree's build reads this file, and so
# does the installed package config: the static libraries name these targets
# in their link interfaces, so every program that links them must find them too.

# tw_import_library(name header library...): TwLib::<name> from a header and a
# library found by name.
function(tw_import_library name header)
  string(MAKE_C_IDENTIFIER ${name} id)
  string(TOUPPER ${id} id)
  find_path(TW_${id}_INCLUDE ${header})
  find_library(TW_${id}_LIBRARY NAMES ${ARGN})
  if(NOT TW_${id}_INCLUDE OR NOT TW_${id}_LIBRARY)
    set(TW_MISSING_LIBRARIES ${TW_MISSING_LIBRARIES} ${name} PARENT_SCOPE)
  elseif(NOT TARGET TwLib::${name})
    add_library(TwLib::${name} UNKNOWN IMPORTED)
    set_target_properties(TwLib::${name} PROPERTIES IMPORTED_LOCATION ${TW_${id}_LIBRARY}
                          INTERFACE_INCLUDE_DIRECTORIES ${TW_${id}_INCLUDE})
  endif()
endfunction()

function(tw_find_libraries part)
  set(missing)
  if(part STREQUAL "platform")
    # The headless backend renders text by FreeType from the fonts fontconfig finds.
    if(NOT WIN32)
      find_package(PkgConfig QUIET)
      if(PkgConfig_FOUND)
        pkg_check_modules(TW_FONTS QUIET IMPORTED_TARGET freetype2 fontconfig)
      endif()
      if(NOT TARGET PkgConfig::TW_FONTS)
        list(APPEND missing freetype2 fontconfig)
      endif()
    endif()
  elseif(part STREQUAL "unzip")
    # Worker threads; bzip2, LZMA, XZ and Zstandard entries; AES.
    find_package(Threads QUIET)
    find_package(BZip2 QUIET)
    foreach(package Threads BZip2)
      if(NOT TARGET ${package}::${package})
        list(APPEND missing ${package})
      endif()
    endforeach()
    tw_import_library(lzma lzma.h lzma liblzma)
    tw_import_library(zstd zstd.h zstd libzstd)
    tw_import_library(gpg-error gpg-error.h gpg-error)
    tw_import_library(gcrypt gcrypt.h gcrypt)
    if(TARGET TwLib::gcrypt AND TARGET TwLib::gpg-error)
      set_target_properties(TwLib::gcrypt PROPERTIES INTERFACE_LINK_LIBRARIES TwLib::gpg-error)
    endif()
  elseif(part STREQUAL "skin")
    # Compressed stored skins.
    find_package(ZLIB QUIET)
    if(NOT TARGET ZLIB::ZLIB)
      list(APPEND missing ZLIB)
    endif()
  else()
    message(FATAL_ERROR "tw_find_libraries: no part ${part}")
  endif()
  set(TW_MISSING_LIBRARIES ${TW_MISSING_LIBRARIES} ${missing} PARENT_SCOPE)
endfunction()

# tw_require_libraries(part): the same for the tree's build, which stops when any is missing.
function(tw_require_libraries part)
  set(TW_MISSING_LIBRARIES)
  tw_find_libraries(${part})
  if(TW_MISSING_LIBRARIES)
    message(FATAL_ERROR "The ${part} part needs these libraries, which were not found: ${TW_MISSING_LIBRARIES}")
  endif()
endfunction()
