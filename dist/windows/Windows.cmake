# SPDX-FileCopyrightText: 2026 Zorilka developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The rest of the Windows build: a program without a console window, with its
# icon and version, and the core tests (run under Wine by
# scripts/windows/test.sh). The packing into the zip and the installer is
# scripts/windows/build.sh's.

# The icon file (.ico) the build script drew; without one the program has
# Windows' default icon.
set(ZK_WINDOWS_ICON "" CACHE FILEPATH "The program's icon as a .ico file")
set_target_properties(zorilka PROPERTIES WIN32_EXECUTABLE ON)
set(ZK_RC_ICON "")
if(ZK_WINDOWS_ICON)
  # Qt's window class takes the icon named IDI_ICON1 for every window.
  set(ZK_RC_ICON "IDI_ICON1 ICON \"${ZK_WINDOWS_ICON}\"")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/zorilka.rc.in ${CMAKE_BINARY_DIR}/zorilka.rc @ONLY)
target_sources(zorilka PRIVATE ${CMAKE_BINARY_DIR}/zorilka.rc)

# The core tests with Debian's GoogleTest sources, and the helper programs
# some of them start.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
file(GLOB ZK_CORE_TEST_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/core/*.cpp)
zk_this_system_only(ZK_CORE_TEST_SOURCES)
add_executable(core_tests ${ZK_CORE_TEST_SOURCES})
target_link_libraries(core_tests PRIVATE core gtest_main gmock)
target_include_directories(core_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(core_tests PRIVATE ZK_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
foreach(helper torn-writer:torn/TornWriter.cpp copy-player:copies/CopyPlayer.cpp
               workshop-copier:copier/Copier.cpp journal-writer:journal/JournalWriter.cpp)
  string(REPLACE ":" ";" helper ${helper})
  list(GET helper 0 name)
  list(GET helper 1 source)
  add_executable(zorilka-${name} ${PROJECT_SOURCE_DIR}/tests/${source})
  target_link_libraries(zorilka-${name} PRIVATE core)
  target_include_directories(zorilka-${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  string(TOUPPER ${name} macro)
  string(REPLACE "-" "_" macro ${macro})
  target_compile_definitions(core_tests PRIVATE ZK_${macro}="$<TARGET_FILE:zorilka-${name}>")
  add_dependencies(core_tests zorilka-${name})
endforeach()

# The system libraries the adapters call: the shell's Recycle Bin
# (SystemWindows.cpp) and the keyboard hook (KeyboardGrabWindows.cpp).
target_link_libraries(platform PUBLIC shell32)
target_link_libraries(platform_ui PUBLIC user32)
