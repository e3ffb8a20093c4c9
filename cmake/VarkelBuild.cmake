# Project-wide compiler settings and the helpers every folder uses.

find_program(VK_CCACHE ccache)
if(VK_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER "${VK_CCACHE}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${VK_CCACHE}")
endif()

# Relative source names in __FILE__: log module names and debug-file lines stay short,
# and objects do not depend on where the clone lies (the compiler cache hits across clones).
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=)
add_compile_options(-Wall -Wextra)
# Qt's binary JSON is deprecated in 5.15 but is the project-file format: it stays available
# (never define QT_DISABLE_DEPRECATED_BEFORE at 5.15 or above) and its warnings are silenced.
add_compile_definitions(QT_NO_DEPRECATED_WARNINGS)

if(VK_SANITIZE AND VK_TSAN)
  message(FATAL_ERROR "VK_SANITIZE and VK_TSAN exclude each other")
endif()
if(VK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(VK_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)

# One precompiled Qt header per kind (core, GUI) that every library reuses: a header per library
# would cost ~100 MB each, and the trees are built side by side.
function(vk__pch_holder kind)
  set(holder vk_pch_${kind})
  if(TARGET ${holder})
    return()
  endif()
  set(headers <QtCore/QObject> <QtCore/QString> <QtCore/QByteArray> <QtCore/QVector>
              <QtCore/QList> <QtCore/QMap> <QtCore/QHash> <QtCore/QDebug> <QtCore/QDateTime>
              <QtCore/QMutex> <QtCore/QFile> <QtCore/QDir> <QtCore/QJsonObject>
              <QtCore/QJsonArray> <QtCore/QJsonDocument> <QtCore/QVariant>
              <memory> <string> <vector> <map> <functional> <atomic> <mutex>)
  # The holder needs one source; a generated one, so no source folder owns it.
  set(anchor ${CMAKE_BINARY_DIR}/vk_pch_anchor.cpp)
  if(NOT EXISTS ${anchor})
    file(WRITE ${anchor} "// Anchor of the shared precompiled headers.\n")
  endif()
  add_library(${holder} OBJECT ${anchor})
  set_target_properties(${holder} PROPERTIES AUTOMOC OFF AUTORCC OFF)
  if(kind STREQUAL "gui")
    list(APPEND headers <QtGui/QColor> <QtGui/QFont> <QtWidgets/QWidget> <QtWidgets/QApplication>)
    target_link_libraries(${holder} PRIVATE Qt5::Widgets)
  else()
    target_link_libraries(${holder} PRIVATE Qt5::Core)
  endif()
  target_precompile_headers(${holder} PRIVATE ${headers})
endfunction()

# vk_target_defaults(<target> [GUI])
# Precompiled Qt headers for a library or executable; GUI adds the widget headers.
function(vk_target_defaults target)
  cmake_parse_arguments(A "GUI" "" "" ${ARGN})
  if(NOT VK_USE_PCH)
    return()
  endif()
  if(A_GUI)
    vk__pch_holder(gui)
    target_precompile_headers(${target} REUSE_FROM vk_pch_gui)
  else()
    vk__pch_holder(core)
    target_precompile_headers(${target} REUSE_FROM vk_pch_core)
  endif()
endfunction()

# vk_add_library(<name> SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...] [GUI])
# A static library whose headers are found from the source root ("utility/Crc.h"). Only GUI
# libraries may include Qt Widgets (scripts/check-layers.sh).
function(vk_add_library name)
  cmake_parse_arguments(A "GUI" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_PUBLIC_LIBS} PRIVATE ${A_PRIVATE_LIBS})
  set_target_properties(${name} PROPERTIES VK_LAYER ON)
  if(A_GUI)
    set_target_properties(${name} PROPERTIES VK_GUI ON)
    vk_target_defaults(${name} GUI)
  else()
    vk_target_defaults(${name})
  endif()
endfunction()
