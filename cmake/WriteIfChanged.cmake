# write_if_changed(<path> <text>): writes the file only when its text differs, so
# that what depends on it (a compile, a ctest script) is not redone for nothing.
function(write_if_changed path text)
    if(EXISTS "${path}")
        file(READ "${path}" old)
        if(old STREQUAL text)
            return()
        endif()
    endif()
    file(WRITE "${path}" "${text}")
endfunction()
