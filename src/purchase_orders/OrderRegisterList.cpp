#include "purchase_orders/OrderRegisterList.h"

namespace purchase_orders {

QString orderListProcedure(const OrderListChoice& choice) {
    if (choice.forRePO)
        return QStringLiteral("sp_Inv_ListforRePO");
    QString name = choice.clearProcessed ? QStringLiteral("sp_Inv_ListPOHeaderUnProcessed")
                                         : QStringLiteral("sp_Inv_ListPOHeader");
    if (choice.byPO)
        name += QStringLiteral("_ByPO");
    else if (choice.bySupplier)
        name += QStringLiteral("_BySupplier");
    return name;
}

QColor orderStateColour(const QString& state) {
    if (state == QLatin1String("U"))
        return QColor(0, 255, 0);
    if (state == QLatin1String("P"))
        return QColor(255, 0, 0);
    if (state == QLatin1String("B"))
        return QColor(0, 255, 255);
    return QColor();
}

}  // namespace purchase_orders
