#pragma once

#include "platform/db/HeldRecord.h"

#include <QString>
#include <optional>

namespace settings {

// The part of the site settings row (tbHospitalInfo) and the default signatories that System
// Setting edits, on the signed-on connection.
struct SiteSettings {
    double deliveryMonths = 0;  // POMonthsToDeliver, kept to two decimals
    double ceilingBuffer = 0;   // SSL, months
    bool floorCeiling = false;  // MinimumOrAverage: floor-and-ceiling, else minimum stock
    bool listCost = false;      // isListCost: price updates from the list cost, else average
    // The default officers where its user changed them (an empty code: none); nullopt where the
    // box was left as it showed the officer: that officer is not written.
    std::optional<QString> receivingOfficerID;
    std::optional<QString> validatingOfficerID;
};

// The settings row's values (nulls read as 0 and false); nullopt when the site has no row.
std::optional<SiteSettings> LoadSiteSettings();

// The site's default officers as stored: codes, empty for none.
struct Signatories {
    QString receivingOfficerID;
    QString validatingOfficerID;
};
Signatories LoadSignatories();

enum class SaveOutcome { Saved, NoSettingsRow };

// What System Setting read of the settings row, for its save.
db::HeldRecord HeldSiteSettings();

// Writes the settings (of the row the window read, held, only those its user changed: a setting
// changed meanwhile as well refuses the save, db::RecordChanged; a row made since a window read
// none refuses it too, db::RecordAdded) and the officers its user
// changed through sp_Inv_TagSignatories, with one audit row, in one transaction, for a user who
// holds the System Setting right. An officer changed on another workstation since the window
// read officersRead refuses the save as well, unless it was set to the same code there; without
// officersRead the changed officers are written as they stand. Without a settings row nothing is
// written. A failure leaves nothing behind and reaches the caller; after a save the held record
// holds what was saved.
SaveOutcome SaveSiteSettings(db::HeldRecord& held, const SiteSettings& settings,
                             const std::optional<Signatories>& officersRead = std::nullopt);

// After a save: every saved value into the run's shared state (delivery months, ceiling buffer,
// list-cost flag, computation mode) and the default officers read again into gEmployee.
void RefreshSharedSiteSettings(const SiteSettings& settings);

}  // namespace settings
