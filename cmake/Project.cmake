# Build conventions shared by every folder.
#
#   qm_core_library(name sources...)   memory-only code: no Windows header; built in both trees
#   qm_win32_library(name sources...)  code over the Windows API; built in the win32 tree only
#   qm_test(name SOURCES ... LIBS ... [WIN32_ONLY] [SERIAL] [EMULATOR cmd...])
#                                      a GoogleTest program; runs natively (host tree) or under
#                                      Wine through CMAKE_CROSSCOMPILING_EMULATOR (win32 tree), or
#                                      through the EMULATOR given; SERIAL: ctest runs its tests alone

set(QM_ROOT ${CMAKE_SOURCE_DIR})

# Build settings of the game: the keys that scramble the archive indexes. The game and the content
# tools take them from here.
set(QM_ARC_KEY_MAIN "kx" CACHE STRING "index key of the script and data archives and of every sub-archive")
set(QM_ARC_KEY_LIB "plonk" CACHE STRING "index key of the system (layout table) archive")

add_compile_options(-Wall -Wextra -Wno-unused-parameter)
# Sources are UTF-8; every narrow string literal is Shift-JIS, as the game's data and the ANSI
# Windows functions expect.
add_compile_options($<$<COMPILE_LANGUAGE:C,CXX>:-finput-charset=UTF-8> $<$<COMPILE_LANGUAGE:C,CXX>:-fexec-charset=CP932>)

if(QM_WIN32)
  # Debian's MinGW zlib also ships an import library; take the static one.
  set(ZLIB_LIBRARY /usr/i686-w64-mingw32/lib/libz.a CACHE FILEPATH "static zlib")
  find_package(GTest CONFIG REQUIRED)
  # Static runtime: the programs import only system DLLs.
  add_link_options(-static -static-libgcc -static-libstdc++)
  add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0501 WINVER=0x0501
                          DIRECTINPUT_VERSION=0x0700 DIRECTSOUND_VERSION=0x0700)
else()
  find_package(GTest REQUIRED)
  set(QM_SANITIZE -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${QM_SANITIZE})
  add_link_options(${QM_SANITIZE})
endif()
include(GoogleTest)

function(qm_core_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${QM_ROOT})
  target_compile_definitions(${name} PUBLIC
    QM_ARC_KEY_MAIN="${QM_ARC_KEY_MAIN}" QM_ARC_KEY_LIB="${QM_ARC_KEY_LIB}")
endfunction()

function(qm_win32_library name)
  if(QM_WIN32)
    add_library(${name} STATIC ${ARGN})
    target_include_directories(${name} PUBLIC ${QM_ROOT})
  endif()
endfunction()

function(qm_test name)
  cmake_parse_arguments(T "WIN32_ONLY;SERIAL" "" "SOURCES;LIBS;EMULATOR" ${ARGN})
  if(T_WIN32_ONLY AND NOT QM_WIN32)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_include_directories(${name} PRIVATE ${QM_ROOT})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  if(QM_WIN32)
    # Console subsystem so that GoogleTest's output reaches ctest through Wine.
    target_link_options(${name} PRIVATE -mconsole)
  endif()
  if(T_EMULATOR)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${T_EMULATOR}")
  endif()
  set(serial)
  if(T_SERIAL)
    set(serial RUN_SERIAL TRUE)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT 120 ${serial})
endfunction()

# The Windows system libraries the game and its tests link.
set(QM_WIN32_SYSLIBS ddraw dsound dxguid msacm32 winmm strmiids ole32 oleaut32 uuid gdi32 user32
    advapi32 shell32 imm32 comdlg32)

# One subsystem folder holds a folder per concern, each with core/ and win32/: every
# <concern>/core/*.cpp (memory-only) becomes qm_<name>_core in both trees, every
# <concern>/win32/*.cpp becomes qm_<name>_win32 in the win32 tree. Sources are picked up by pattern
# so a new class, or a new concern, needs no edit here. A small subsystem (the fix program) keeps
# its core/ and win32/ directly.
function(qm_subsystem name)
  file(GLOB core_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/core/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/core/*.cpp)
  file(GLOB win_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/win32/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/win32/*.cpp)
  list(FILTER win_src EXCLUDE REGEX "/WinMain\\.cpp$")
  # A folder without sources yet still gives a library, so that links need not change later.
  set(empty ${CMAKE_BINARY_DIR}/qm_empty.cpp)
  if(NOT EXISTS ${empty})
    file(WRITE ${empty} "// placeholder for a library without sources\n")
  endif()
  if(NOT core_src)
    set(core_src ${empty})
  endif()
  if(NOT win_src)
    set(win_src ${empty})
  endif()
  qm_core_library(qm_${name}_core ${core_src})
  qm_win32_library(qm_${name}_win32 ${win_src})
endfunction()

# Tests of one subsystem and kind: tests/<sub>/<concern>/<kind>/*.cpp become one test program.
# Windows tests that look at the screen or change the display (*ScreenTest.cpp) become
# <sub>_screen_tests, whose every test runs in a rig of its own (tools/wine/rig-run): no window of
# another test covers theirs and no display change of theirs reaches another test. Tests that need
# real time (*RealTimeTest.cpp) become <sub>_<kind>_realtime_tests, whose tests ctest runs alone,
# away from the load of the others.
function(qm_folder_tests sub kind)
  file(GLOB src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*/${kind}/*.cpp)
  set(realtime ${src})
  list(FILTER realtime INCLUDE REGEX "RealTimeTest\\.cpp$")
  list(FILTER src EXCLUDE REGEX "RealTimeTest\\.cpp$")
  set(screen)
  set(only)
  if(NOT kind STREQUAL "core")
    set(only WIN32_ONLY)
    set(screen ${src})
    list(FILTER screen INCLUDE REGEX "ScreenTest\\.cpp$")
    list(FILTER src EXCLUDE REGEX "ScreenTest\\.cpp$")
  endif()
  if(src)
    qm_test(${sub}_${kind}_tests ${only} SOURCES ${src} LIBS ${ARGN})
  endif()
  if(realtime)
    qm_test(${sub}_${kind}_realtime_tests ${only} SERIAL SOURCES ${realtime} LIBS ${ARGN})
  endif()
  if(screen)
    qm_test(${sub}_screen_tests WIN32_ONLY SOURCES ${screen} LIBS ${ARGN}
            EMULATOR ${QM_ROOT}/tools/wine/rig-run ${CMAKE_BINARY_DIR}/wine/template)
  endif()
endfunction()
