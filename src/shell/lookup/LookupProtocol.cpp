#include "shell/lookup/LookupProtocol.h"

#include "shell/lookup/modLookup.h"

namespace shell {

QString RunLookup(int, const QString&) {
    gLookupCode.clear();
    return gLookupCode;
}

QString RunItemLookup(const QString&, const QString&, const QString&) {
    gLookupCode.clear();
    return gLookupCode;
}

}  // namespace shell
