# The package's Maintainer field, which Debian requires: the cache variable when given, else the
# builder's identity from DEBFULLNAME and DEBEMAIL (as dch and debuild take it), else a name that
# says the package is a local build, at an address of the reserved .invalid domain, which
# reaches no one and never can (RFC 2606): no address is invented.

set(BILURNA_MANUTENTORE_LOCALE "Bilurna local build <local-build@bilurna.invalid>")

function(bilurna_manutentore uscita)
    if(NOT BILURNA_MANUTENTORE STREQUAL "")
        set(valore "${BILURNA_MANUTENTORE}")
    elseif(NOT "$ENV{DEBEMAIL}" STREQUAL "")
        if("$ENV{DEBEMAIL}" MATCHES "<.*>")
            set(valore "$ENV{DEBEMAIL}")
        elseif(NOT "$ENV{DEBFULLNAME}" STREQUAL "")
            set(valore "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
        else()
            message(FATAL_ERROR "DEBEMAIL is set without a name: set DEBFULLNAME too")
        endif()
    else()
        set(valore "${BILURNA_MANUTENTORE_LOCALE}")
    endif()
    if(NOT valore MATCHES "^[^<>]+ <[^<>@ ]+@[^<> ]+>$")
        message(FATAL_ERROR "The maintainer must read \"Name <address>\": ${valore}")
    endif()
    set(${uscita} "${valore}" PARENT_SCOPE)
endfunction()

bilurna_manutentore(BILURNA_MANUTENTORE_PACCHETTO)
foreach(url IN ITEMS BILURNA_HOMEPAGE BILURNA_URL_SCHERMATE)
    if(NOT ${url} STREQUAL "" AND NOT ${url} MATCHES "^https://[^ ]+$")
        message(FATAL_ERROR "${url} must be an https URL: ${${url}}")
    endif()
endforeach()
