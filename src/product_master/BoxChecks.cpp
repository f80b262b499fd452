#include "product_master/BoxChecks.h"

#include "platform/ui/MessageBox.h"
#include "product_master/BoxNumbers.h"

#include <QLineEdit>

namespace product_master {

bool checkNumberBox(QLineEdit& box, int decimals, const QString& negativeText, const QString& message) {
    const std::optional<double> value = numberIn(box.text());
    if (!value) {
        ui::showMessage(message, ui::Icon::Information);
        return false;
    }
    box.setText(*value < 0 ? negativeText : fixedText(*value, decimals));
    return true;
}

}  // namespace product_master
