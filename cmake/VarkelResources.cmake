# vk_add_resources(<name> QRC <file.qrc> [FROM <prefix> <folder>]...)
# Compiles a resource collection whose name is <name>. The collection registers itself before
# main in every program that links <name>: the archive is linked whole, so the linker cannot
# drop the registration. File paths of the .qrc are relative to its folder; a FROM pair takes
# the files whose path starts with <prefix> from <folder> instead (files made at configure time).
function(vk_add_resources name)
  cmake_parse_arguments(A "" "QRC" "FROM" ${ARGN})
  set(qrc "${CMAKE_CURRENT_SOURCE_DIR}/${A_QRC}")
  get_filename_component(qrc_dir "${qrc}" DIRECTORY)
  file(READ "${qrc}" content)
  string(REGEX REPLACE "<file>([^<]+)</file>" "<file alias=\"\\1\">${qrc_dir}/\\1</file>" content "${content}")
  list(LENGTH A_FROM from_count)
  if(from_count GREATER 0)
    math(EXPR last "${from_count} - 1")
    foreach(i RANGE 0 ${last} 2)
      math(EXPR j "${i} + 1")
      list(GET A_FROM ${i} prefix)
      list(GET A_FROM ${j} folder)
      string(REPLACE ">${qrc_dir}/${prefix}" ">${folder}/" content "${content}")
    endforeach()
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${qrc}")
  set(generated "${CMAKE_CURRENT_BINARY_DIR}/${name}.qrc")
  file(CONFIGURE OUTPUT "${generated}" CONTENT "${content}" @ONLY)

  add_library(${name}_rcc STATIC "${generated}")
  set_target_properties(${name}_rcc PROPERTIES AUTORCC ON)
  target_link_libraries(${name}_rcc PRIVATE Qt5::Core)
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_rcc>")
endfunction()

# vk_add_icon_resources(<name> TABLE <icons.txt>)
# Compiles the icon collection <name>: the images listed in the table are rendered at build time
# from the SVG drawings beside it (by vk_icon_render, at their size and, for PNG files, at twice
# it as "<stem>@2x.png") and placed under ":/icons/". Linking <name> registers the collection
# before main, as vk_add_resources does.
function(vk_add_icon_resources name)
  cmake_parse_arguments(A "" "TABLE" "" ${ARGN})
  set(table "${CMAKE_CURRENT_SOURCE_DIR}/${A_TABLE}")
  get_filename_component(drawings "${table}" DIRECTORY)
  set(out_dir "${CMAKE_CURRENT_BINARY_DIR}/${name}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${table}")
  file(GLOB svgs CONFIGURE_DEPENDS "${drawings}/*.svg")

  file(STRINGS "${table}" lines)
  set(outputs)
  set(entries "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*(#|$)")
      continue()
    endif()
    string(REGEX MATCH "^[ \t]*([^ \t]+)" file "${line}")
    set(file "${CMAKE_MATCH_1}")
    set(files "${file}")
    if(file MATCHES "^(.*)\\.png$")
      list(APPEND files "${CMAKE_MATCH_1}@2x.png")
    endif()
    foreach(f IN LISTS files)
      list(APPEND outputs "${out_dir}/${f}")
      string(APPEND entries "        <file alias=\"${f}\">${out_dir}/${f}</file>\n")
    endforeach()
  endforeach()

  add_custom_command(OUTPUT ${outputs}
    COMMAND vk_icon_render --table "${table}" --out "${out_dir}" --fonts "${VK_ROBOTO_FONT_DIR}"
    DEPENDS vk_icon_render "${table}" ${svgs}
    COMMENT "Rendering the icons of ${name}"
    VERBATIM)

  set(qrc "${CMAKE_CURRENT_BINARY_DIR}/${name}.qrc")
  file(CONFIGURE OUTPUT "${qrc}"
    CONTENT "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n    <qresource prefix=\"/icons\">\n${entries}    </qresource>\n</RCC>\n")
  set(cpp "${CMAKE_CURRENT_BINARY_DIR}/qrc_${name}.cpp")
  add_custom_command(OUTPUT "${cpp}"
    COMMAND Qt5::rcc --name ${name} --output "${cpp}" "${qrc}"
    DEPENDS "${qrc}" ${outputs}
    VERBATIM)
  set_source_files_properties("${cpp}" PROPERTIES SKIP_AUTOMOC ON SKIP_AUTOUIC ON)

  add_library(${name}_rcc STATIC "${cpp}")
  target_link_libraries(${name}_rcc PRIVATE Qt5::Core)
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_rcc>")
endfunction()
