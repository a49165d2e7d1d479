/*
 * Joins the market scheme and the running app's package identifier into a link.
 */
#include "services/StorePage.h"

#include "platform/core/Application.h"

namespace rd {

std::string StorePage::Link() {
    return "market://details?id=" + Application::identifier();
}

}  // namespace rd
