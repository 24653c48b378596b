#include "administration/configuration/SchimbareConfigurare.h"

#include "register/editor/PaginaEditor.h"

namespace glebar {

bool ScrieInregistrareCitita(Query &q)
{
    // the household editor's write over a version read, with its reading of the server's answers
    try {
        ScrieRandCitit(q);
    } catch (const EModificatDeAltPost &) {
        return false;
    }
    return true;
}

} // namespace glebar
