# vk_write_linked_dependencies(<target> <output file>)
# Writes, at configure time, the outside modules that <target> links, directly or through the
# project's libraries, one name a line, sorted: the names of the licence texts the about panel
# shows ("<name>.LICENSE.txt"). A library of the project is followed into what it links; an
# outside library is named by the table below; one the table does not know is written as it is,
# so the licence test fails until it gets a name and a licence text. The C and C++ runtime and the
# system's thread, maths and loader libraries need no text of their own.

set(VK_LICENCE_MODULES
  "^Qt5::"                                    qt
  "^PkgConfig::QUAZIP$|quazip"                quazip
  "^PkgConfig::LIBLO$|liblo"                  liblo
  "^PkgConfig::(PW_)?LIBUSB$|usb-1\\.0"       libusb
  "^PkgConfig::PW_HIDAPI$|hidapi"             hidapi
  "^PkgConfig::PW_LIBZIP$|libzip"             libzip
  "^PkgConfig::PW_JSONCPP$|jsoncpp"           jsoncpp
  "^cpprestsdk::|cpprest"                     cpprestsdk
  "^Boost::"                                  boost
  "^SQLite::|sqlite3"                         sqlite
  "^OpenSSL::|libssl|libcrypto"               openssl
  "^ZLIB::|^z$|libz\\."                       zlib
  "^qt5keychain$"                             qtkeychain
  "QCustomPlot|qcustomplot"                   qcustomplot
  "^qslogging$"                               qslog
  "^common_resources$"                        roboto)
set(VK_LICENCE_SYSTEM "^Threads::Threads$|^-?l?(pthread|dl|m|rt|c|stdc\\+\\+)$|^-")

function(_vk_licence_name item out)
  set(pairs ${VK_LICENCE_MODULES})
  list(LENGTH pairs count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET pairs ${i} pattern)
    list(GET pairs ${j} name)
    if(item MATCHES "${pattern}")
      set(${out} "${name}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

function(_vk_licence_walk target)
  get_property(seen GLOBAL PROPERTY _VK_LICENCE_SEEN)
  if(target IN_LIST seen)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY _VK_LICENCE_SEEN "${target}")

  _vk_licence_name("${target}" module)
  if(module)
    set_property(GLOBAL APPEND PROPERTY _VK_LICENCE_FOUND "${module}")
    return()
  endif()
  if(NOT TARGET "${target}")
    get_filename_component(base "${target}" NAME)
    _vk_licence_name("${base}" module)
    if(module)
      set_property(GLOBAL APPEND PROPERTY _VK_LICENCE_FOUND "${module}")
    elseif(NOT target MATCHES "${VK_LICENCE_SYSTEM}")
      set_property(GLOBAL APPEND PROPERTY _VK_LICENCE_FOUND "${target}")
    endif()
    return()
  endif()
  get_target_property(aliased "${target}" ALIASED_TARGET)
  if(aliased)
    _vk_licence_walk("${aliased}")
    return()
  endif()
  get_target_property(imported "${target}" IMPORTED)
  get_target_property(type "${target}" TYPE)
  if(imported AND NOT target MATCHES "${VK_LICENCE_SYSTEM}")
    # An outside module the table does not name.
    set_property(GLOBAL APPEND PROPERTY _VK_LICENCE_FOUND "${target}")
    return()
  endif()
  set(links)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(direct "${target}" LINK_LIBRARIES)
    if(direct)
      list(APPEND links ${direct})
    endif()
  endif()
  get_target_property(interface "${target}" INTERFACE_LINK_LIBRARIES)
  if(interface)
    list(APPEND links ${interface})
  endif()
  foreach(entry IN LISTS links)
    string(REGEX REPLACE "::@.*$" "" entry "${entry}")
    if(entry MATCHES "^\\$<LINK_ONLY:(.*)>$")
      set(entry "${CMAKE_MATCH_1}")
    elseif(entry MATCHES "^\\$<LINK_LIBRARY:[^,]*,(.*)>$")
      set(entry "${CMAKE_MATCH_1}")
    elseif(entry MATCHES "^\\$<")
      continue()
    endif()
    if(entry STREQUAL "")
      continue()
    endif()
    _vk_licence_walk("${entry}")
  endforeach()
endfunction()

function(vk_write_linked_dependencies target output)
  set_property(GLOBAL PROPERTY _VK_LICENCE_SEEN "")
  set_property(GLOBAL PROPERTY _VK_LICENCE_FOUND "")
  _vk_licence_walk("${target}")
  get_property(found GLOBAL PROPERTY _VK_LICENCE_FOUND)
  list(REMOVE_DUPLICATES found)
  list(SORT found)
  list(JOIN found "\n" text)
  file(CONFIGURE OUTPUT "${output}" CONTENT "${text}\n" @ONLY)
endfunction()
