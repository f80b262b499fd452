/*
 * Builds the shared Build File layout for the product windows and turns typing into capitals in
 * every text box of a record frame. Both are free functions that keep no state.
 */
#include "product_master/ProductWindowLayout.h"

#include "shell/grid/ListControls.h"

#include <QLineEdit>

namespace product_master {

// Only the name, caption and client size vary between windows; every other setting is fixed here
// and is the same for each product window.
shell::BuildFileLayout productWindowLayout(const QString& name, const QString& caption, QSize clientTwips) {
    return {.name = name,
            .caption = caption,
            .clientTwips = clientTwips,
            .positionTwips = {15, 15},
            .searchMovesToGrid = true,
            .sizable = true,
            .searchesBarcodes = true,
            .sortingAboveOptions = true,
            .inactiveBesideSearch = true};
}

void typeInCapitals(QWidget& frame) {
    // Only boxes that already exist when this runs are covered, so call it after the record frame
    // is fully built.
    for (QLineEdit* box : frame.findChildren<QLineEdit*>())
        shell::TypeInCapitals(*box);
}

}  // namespace product_master
