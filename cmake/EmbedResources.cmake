# embed_resources(TARGET name FILES a b ...): compiles the files into an object library whose
# objects register each file under its base name, so the program reads nothing at run time.
set(EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedFile.cmake)

function(embed_resources TARGET)
    cmake_parse_arguments(ARG "" "" "FILES" ${ARGN})
    set(sources)
    foreach(file IN LISTS ARG_FILES)
        get_filename_component(name ${file} NAME)
        string(MAKE_C_IDENTIFIER ${name} ident)
        set(output ${CMAKE_CURRENT_BINARY_DIR}/embedded_${ident}.cpp)
        add_custom_command(
            OUTPUT ${output}
            COMMAND ${CMAKE_COMMAND} -DINPUT=${file} -DOUTPUT=${output} -DNAME=${name} -DIDENT=${ident}
                    -P ${EMBED_SCRIPT}
            DEPENDS ${file} ${EMBED_SCRIPT}
            COMMENT "Embedding ${name}")
        list(APPEND sources ${output})
    endforeach()
    add_library(${TARGET} OBJECT ${sources})
    target_link_libraries(${TARGET} PUBLIC platform_core)
endfunction()
