# LayerRules.cmake: reads every include line of the library and the programs and checks it
# against the layers. All code shares one include root, so a header of a layer that a target
# does not link can still be reached by its path; this check catches that too.
#   cmake -DSOURCE_DIR=<project> -P LayerRules.cmake
# PLANTED_FILE and PLANTED_INCLUDE add one include line to one file as it is read, without
# touching the file, so that a test can show a crossing include refused.

# Each folder and the project folders its files may include.
set(ALLOWED_platform/core platform/core)
set(ALLOWED_platform/system platform/system)
set(ALLOWED_platform/graphics platform/core platform/graphics)
set(ALLOWED_platform/widgets platform/core platform/system platform/graphics platform/widgets)
set(ALLOWED_platform/testing platform/core platform/graphics platform/widgets platform/testing)
set(ALLOWED_driver platform/core platform/system driver)
# The module, a library per folder; its own top folder makes their classes known to layouts and
# holds the entry the programs share, which runs the sheet's command line.
set(ALLOWED_setupctrls/check driver setupctrls/check)
set(ALLOWED_setupctrls/plan platform/system setupctrls/check setupctrls/plan)
set(ALLOWED_setupctrls/controls platform/core platform/graphics platform/widgets setupctrls/controls)
set(ALLOWED_setupctrls/supporter platform/core platform/graphics platform/widgets driver setupctrls/check
    setupctrls/plan setupctrls/controls setupctrls/supporter)
set(ALLOWED_setupctrls/sheet platform/core platform/system platform/graphics platform/widgets driver setupctrls/check
    setupctrls/plan setupctrls/controls setupctrls/supporter setupctrls/sheet)
set(ALLOWED_setupctrls platform/core platform/widgets driver setupctrls/controls setupctrls/supporter setupctrls/sheet
    setupctrls)
set(ALLOWED_app platform/core platform/system platform/graphics platform/widgets driver setupctrls app)
set(ALLOWED_solan platform/core platform/system platform/graphics platform/widgets driver setupctrls solan)
# Folders whose private files (.cpp and _p.h) may include the toolkit; nothing else may.
set(TOOLKIT_FOLDERS platform/graphics platform/widgets platform/testing)
# Headers of the toolkit and of the system libraries that only those private files may name.
set(TOOLKIT_INCLUDE "^(Q|Qt|qpa/|xcb/|turbojpeg)")

set(FOLDERS platform/core platform/system platform/graphics platform/widgets platform/testing driver
    setupctrls/check setupctrls/plan setupctrls/controls setupctrls/supporter setupctrls/sheet setupctrls app solan)
set(FAULTS "")
foreach(FOLDER IN LISTS FOLDERS)
    file(GLOB_RECURSE FILES RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${FOLDER}/*.h ${SOURCE_DIR}/${FOLDER}/*.cpp)
    foreach(FILE IN LISTS FILES)
        # A file answers to the deepest folder of the list that holds it.
        set(OWNER "")
        foreach(CANDIDATE IN LISTS FOLDERS)
            string(LENGTH "${CANDIDATE}" CANDIDATE_LENGTH)
            string(LENGTH "${OWNER}" OWNER_LENGTH)
            if(FILE MATCHES "^${CANDIDATE}/" AND CANDIDATE_LENGTH GREATER OWNER_LENGTH)
                set(OWNER ${CANDIDATE})
            endif()
        endforeach()
        if(NOT OWNER STREQUAL FOLDER)
            continue()
        endif()
        get_filename_component(NAME ${FILE} NAME)
        set(PRIVATE_FILE OFF)
        if(NAME MATCHES "(\\.cpp|_p\\.h)$")
            set(PRIVATE_FILE ON)
        endif()
        file(STRINGS ${SOURCE_DIR}/${FILE} LINES REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
        if(DEFINED PLANTED_FILE AND FILE STREQUAL PLANTED_FILE)
            list(APPEND LINES "#include \"${PLANTED_INCLUDE}\"")
        endif()
        foreach(LINE IN LISTS LINES)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" INCLUDED "${LINE}")
            if(LINE MATCHES "#[ \t]*include[ \t]*\"")
                set(KNOWN OFF)
                foreach(PREFIX IN LISTS ALLOWED_${FOLDER})
                    if(INCLUDED MATCHES "^${PREFIX}/")
                        set(KNOWN ON)
                    endif()
                endforeach()
                if(NOT KNOWN)
                    list(APPEND FAULTS "${FILE}: includes ${INCLUDED}, which ${FOLDER} may not use")
                endif()
                if(INCLUDED MATCHES "_p\\.h$" AND NOT PRIVATE_FILE)
                    list(APPEND FAULTS "${FILE}: a public header includes the private ${INCLUDED}")
                endif()
            elseif(INCLUDED MATCHES "${TOOLKIT_INCLUDE}")
                list(FIND TOOLKIT_FOLDERS ${FOLDER} TOOLKIT_INDEX)
                if(TOOLKIT_INDEX EQUAL -1)
                    list(APPEND FAULTS "${FILE}: includes <${INCLUDED}>, and ${FOLDER} never includes the toolkit")
                elseif(NOT PRIVATE_FILE)
                    list(APPEND FAULTS "${FILE}: a public header includes <${INCLUDED}>")
                endif()
            endif()
        endforeach()
    endforeach()
endforeach()

if(FAULTS)
    list(JOIN FAULTS "\n" REPORT)
    message(FATAL_ERROR "Include lines that cross the layers:\n${REPORT}")
endif()
