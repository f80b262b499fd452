/*
 * Loads a small sample hospital into a new inventory database, inside one transaction. It writes
 * code tables, the formulary, suppliers, locations, employees, items, opening stock, six months of
 * warehouse consumption, and orders, receipts, transfers, requisitions, requests and a count in
 * various states. load runs the steps in a fixed order because later steps read state built by
 * earlier ones: addItems fills unitCost_, addStock fills onHand_, and addMovement keeps onHand_,
 * the stock card and tbInvent.OnHand in step. Every date is an offset from opening_. Items are
 * known by their position in kItems, so both their codes and the indices used in documents depend
 * on that order.
 */
#include "database/sample/SampleHospital.h"

#include "database/Schema.h"
#include "database/ledger/OpeningCounts.h"
#include "domain/BalanceRule.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/InsertRow.h"
#include "platform/db/Numbering.h"

#include <QStringList>
#include <cmath>
#include <map>
#include <vector>

namespace database {

namespace {

using db::insertRow;

// The source named on every inv::Error the loader raises.
const QString kSource = QStringLiteral("SampleHospital");
// Written as UserID on every stock-card row and adjustment the loader writes, and passed as the
// poster of the opening counts.
const QString kPoster = QStringLiteral("E1002");  // the sample receiving officer

double money(double value, int decimals = 2) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// ---- Reference data ----------------------------------------------------------------------

struct CodeRow {
    const char* code;
    const char* name;
};

// Codes "1" to "14", written as integers; ItemRow.unit refers to them by number.
const CodeRow kUnits[] = {{"1", "PIECE"},  {"2", "BOX"},     {"3", "BOTTLE"}, {"4", "VIAL"},
                          {"5", "AMPULE"}, {"6", "TABLET"},  {"7", "CAPSULE"}, {"8", "TUBE"},
                          {"9", "PACK"},   {"10", "ROLL"},   {"11", "SACHET"}, {"12", "BAG"},
                          {"13", "REAM"},  {"14", "GALLON"}};
// ItemRow.group refers to these codes, which are written as integers.
const CodeRow kGroupTypes[] = {{"1", "ANTI-INFECTIVES"}, {"2", "ANALGESICS"},
                               {"3", "CARDIOVASCULAR"},  {"4", "GASTROINTESTINAL"},
                               {"5", "RESPIRATORY"},     {"6", "ENDOCRINE"},
                               {"7", "FLUIDS"},          {"8", "VITAMINS AND MINERALS"},
                               {"9", "MEDICAL SUPPLIES"}, {"10", "LABORATORY"},
                               {"11", "OFFICE SUPPLIES"}};
const CodeRow kCardTypes[] = {{"1", "SENIOR CITIZEN"}, {"2", "PERSON WITH DISABILITY"},
                              {"3", "EMPLOYEE"}};
// addItems writes "1" for drugs and "2" for everything else, so both rows are in use.
const CodeRow kCategories[] = {{"1", "ESSENTIAL"}, {"2", "NON-ESSENTIAL"}};
const CodeRow kSubClasses[] = {{"1", "ORAL"}, {"2", "INJECTABLE"}, {"3", "TOPICAL"},
                               {"4", "INHALATION"}, {"5", "DISPOSABLE"}, {"6", "REUSABLE"}};
// LocationRow.locationType refers to these codes.
const CodeRow kLocationTypes[] = {{"1", "WAREHOUSE"}, {"2", "PHARMACY"}, {"3", "NURSING WARD"},
                                  {"4", "ANCILLARY"}};
const CodeRow kBusinessTypes[] = {{"1", "HOSPITAL OPERATIONS"}, {"2", "RETAIL"}};
// addOrder writes ProcurementID 1 on every order.
const CodeRow kProcurements[] = {{"1", "PUBLIC BIDDING"}, {"2", "SHOPPING"},
                                 {"3", "DIRECT CONTRACTING"}, {"4", "EMERGENCY PURCHASE"}};

// code is what ItemRow.classification names. isDrug treats "A" and "E" as drugs, and they are also
// the two rows typed "D".
struct ClassificationRow {
    const char* code;
    const char* name;
    const char* type;  // "D" drug, "N" non-drug
    // Written as Starter; only the medicines row has 1.
    int starter;
};
const ClassificationRow kClassifications[] = {{"A", "MEDICINES", "D", 1},
                                              {"B", "MEDICAL SUPPLIES", "N", 0},
                                              {"C", "LABORATORY SUPPLIES", "N", 0},
                                              {"D", "OFFICE SUPPLIES", "N", 0},
                                              {"E", "INTRAVENOUS FLUIDS", "D", 0}};

// code is what SupplierRow.terms and Order.terms refer to; days is written as NoDays.
struct TermsRow {
    int code;
    const char* name;
    int days;
};
const TermsRow kTerms[] = {{1, "CASH ON DELIVERY", 0}, {2, "NET 30 DAYS", 30},
                           {3, "NET 60 DAYS", 60}, {4, "NET 90 DAYS", 90}};

struct CurrencyRow {
    int code;
    const char* name;
    // Written as ValueInPeso.
    double value;
};
const CurrencyRow kCurrencies[] = {{1, "US DOLLAR", 56.5}, {2, "EURO", 61.25}};

// Formulary classifications: code, name, node key.
const CodeRow kFormularyClasses[] = {{"1", "ANTI-INFECTIVES"},    {"2", "ANALGESICS"},
                                     {"3", "CARDIOVASCULAR DRUGS"}, {"4", "GASTROINTESTINAL DRUGS"},
                                     {"5", "RESPIRATORY DRUGS"},  {"6", "HORMONES AND ENDOCRINE"},
                                     {"7", "FLUIDS AND ELECTROLYTES"}, {"8", "VITAMINS AND MINERALS"}};

// id is what ItemRow.generic names, and classification is a kFormularyClasses code. nodeKey is the
// key of the generic's type-2 node under that class, for example "2.1" for the first generic of
// class "2".
struct GenericRow {
    const char* id;
    const char* name;
    const char* classification;
    const char* nodeKey;
};
const GenericRow kGenerics[] = {
    {"G001", "AMOXICILLIN", "1", "1.1"},        {"G002", "CEFUROXIME", "1", "1.2"},
    {"G003", "CIPROFLOXACIN", "1", "1.3"},      {"G004", "AZITHROMYCIN", "1", "1.4"},
    {"G005", "METRONIDAZOLE", "1", "1.5"},      {"G006", "MUPIROCIN", "1", "1.6"},
    {"G007", "PARACETAMOL", "2", "2.1"},        {"G008", "IBUPROFEN", "2", "2.2"},
    {"G009", "TRAMADOL", "2", "2.3"},           {"G010", "KETOROLAC", "2", "2.4"},
    {"G011", "AMLODIPINE", "3", "3.1"},         {"G012", "LOSARTAN", "3", "3.2"},
    {"G013", "METOPROLOL", "3", "3.3"},         {"G014", "ATORVASTATIN", "3", "3.4"},
    {"G015", "OMEPRAZOLE", "4", "4.1"},         {"G016", "FAMOTIDINE", "4", "4.2"},
    {"G017", "LOPERAMIDE", "4", "4.3"},         {"G018", "SALBUTAMOL", "5", "5.1"},
    {"G019", "CETIRIZINE", "5", "5.2"},         {"G020", "METFORMIN", "6", "6.1"},
    {"G021", "INSULIN HUMAN", "6", "6.2"},      {"G022", "HYDROCORTISONE", "6", "6.3"},
    {"G023", "DEXAMETHASONE", "6", "6.4"},      {"G024", "SODIUM CHLORIDE", "7", "7.1"},
    {"G025", "DEXTROSE", "7", "7.2"},           {"G026", "LACTATED RINGER'S", "7", "7.3"},
    {"G027", "ASCORBIC ACID", "8", "8.1"},      {"G028", "MULTIVITAMINS", "8", "8.2"},
    {"G029", "FERROUS SULFATE", "8", "8.3"}};

// terms is a kTerms code. ceilingBuffer is written as SSL, deliveryMonths as POMonthsToDeliver,
// and freeGoods and vat as FreeGoods and isVAT.
struct SupplierRow {
    const char* id;
    const char* name;
    const char* type;
    const char* address1;
    const char* address2;
    int terms;
    const char* phone;
    int freeGoods;
    int vat;
    const char* contact;
    double ceilingBuffer;
    double deliveryMonths;
};
// IDs "1" to "6" are the codes that ItemRow.supplier, the orders and the initial-stock receipts
// refer to.
const SupplierRow kSuppliers[] = {
    {"1", "UNITED DRUG DISTRIBUTORS, INC.", "R", "45 Shaw Boulevard", "Mandaluyong City", 2,
     "(02) 8631-2200", 0, 1, "MARIBEL DOMINGO", 1, 0.5},
    {"2", "METRO MEDICAL SUPPLY CORPORATION", "R", "1200 Quezon Avenue", "Quezon City", 3,
     "(02) 8412-7788", 0, 1, "RAMON VILLANUEVA", 1, 1},
    {"3", "PHILIPPINE GENERICS TRADING", "R", "88 Rizal Street", "Pasig City", 2,
     "(02) 8655-0142", 1, 1, "LORNA SANTIAGO", 2, 1},
    {"4", "LABWORKS SCIENTIFIC", "R", "17 Timog Avenue", "Quezon City", 4, "(02) 8924-3310", 0, 1,
     "EDGAR LIM", 1, 2},
    {"5", "CORNER DRUGSTORE", "O", "3 Mabini Street", "San Lorenzo", 1, "(049) 562-1187", 0, 0,
     "NENITA FLORES", 0, 0},
    {"6", "GREENLEAF OFFICE SUPPLIES", "M", "210 Del Pilar Street", "San Lorenzo", 1,
     "(049) 562-3321", 0, 1, "JUN PASCUAL", 0, 0.5}};

// Both flags count 0 as yes, and keepsStock depends on that.
struct LocationRow {
    const char* id;
    const char* name;
    int isWareHouse;       // 0 = yes
    int isDispensingArea;  // 0 = yes
    int allowOrder;
    // Written as RRPrefix and POPrefix.
    const char* rrPrefix;
    const char* poPrefix;
    const char* locationType;
    const char* businessType;
};
// Only "1" and "19" are warehouses, and only "19" and "20" are dispensing areas, so keepsStock
// holds for "1", "19" and "20" and for none of "21" to "25". stockOf puts "19" or "1" first for
// every item, and addConsumptionHistory builds its histories at just those two.
const LocationRow kLocations[] = {
    {"1", "CENTRAL SUPPLY WAREHOUSE", 0, 1, 1, "CS", "CS", "1", "1"},
    {"19", "PHARMACY WAREHOUSE", 0, 0, 1, "PW", "PW", "1", "1"},
    {"20", "OUT-PATIENT PHARMACY", 1, 0, 0, "OP", "OP", "2", "2"},
    {"21", "EMERGENCY ROOM", 1, 1, 0, "ER", "ER", "3", "1"},
    {"22", "MEDICAL WARD", 1, 1, 0, "MW", "MW", "3", "1"},
    {"23", "PEDIATRIC WARD", 1, 1, 0, "PD", "PD", "3", "1"},
    {"24", "OPERATING ROOM", 1, 1, 0, "OR", "OR", "3", "1"},
    {"25", "LABORATORY", 1, 1, 1, "LB", "LB", "4", "1"}};

struct EmployeeRow {
    const char* id;
    const char* last;
    const char* first;
    const char* middle;
};
// "E1001" is the requisitioner and employee on orders, "E1002" is kPoster and the default
// receiving officer, "E1003" is the default validating officer, and "E1004" requisitions for the
// wards.
const EmployeeRow kEmployees[] = {{"E1001", "SANTOS", "MARIA", "LOPEZ"},
                                  {"E1002", "REYES", "JOSE", "GARCIA"},
                                  {"E1003", "CRUZ", "ANA", "MENDOZA"},
                                  {"E1004", "BAUTISTA", "PEDRO", "AQUINO"}};

// ---- Items -----------------------------------------------------------------------------

// An item is bought, stocked, ordered and received in its own unit (a box of 100 capsules, a
// vial): every quantity of the sample counts it, and every cost is the cost of one such unit.
struct ItemRow {
    const char* name;
    const char* desc;
    const char* brand;
    // A generic ID from kGenerics; blank for supplies, which then get no GL code.
    const char* generic;  // "" when none
    const char* classification;
    // A kUnits code.
    int unit;
    int packing;      // pieces in one unit
    double listCost;  // of one unit
    // A kSuppliers ID, also written as the item's ManufacturerID.
    const char* supplier;
    // A kGroupTypes code, written as the integer GroupCode.
    int group;
    // A kSubClasses code.
    const char* subClass;
};

// clang-format off
const ItemRow kItems[] = {
    {"AMOXICILLIN 500MG CAPSULE", "AMOXIL 500MG CAP", "AMOXIL", "G001", "A", 2, 100, 850, "1", 1, "1"},
    {"AMOXICILLIN 250MG/5ML SUSPENSION", "AMOXIL SUSP 60ML", "AMOXIL", "G001", "A", 3, 1, 95, "1", 1, "1"},
    {"AMOXICILLIN 500MG CAPSULE", "GENERIC 500MG CAP", "", "G001", "A", 2, 100, 420, "3", 1, "1"},
    {"CEFUROXIME 500MG TABLET", "ZINNAT 500MG TAB", "ZINNAT", "G002", "A", 2, 10, 950, "1", 1, "1"},
    {"CEFUROXIME 750MG VIAL", "ZINACEF 750MG VIAL", "ZINACEF", "G002", "A", 4, 1, 285, "1", 1, "2"},
    {"CIPROFLOXACIN 500MG TABLET", "CIPROBAY 500MG TAB", "CIPROBAY", "G003", "A", 2, 100, 1650, "2", 1, "1"},
    {"CIPROFLOXACIN 500MG TABLET", "GENERIC 500MG TAB", "", "G003", "A", 2, 100, 480, "3", 1, "1"},
    {"AZITHROMYCIN 500MG TABLET", "ZITHROMAX 500MG TAB", "ZITHROMAX", "G004", "A", 2, 3, 690, "1", 1, "1"},
    {"AZITHROMYCIN 200MG/5ML SUSPENSION", "ZITHROMAX SUSP 15ML", "ZITHROMAX", "G004", "A", 3, 1, 420, "1", 1, "1"},
    {"METRONIDAZOLE 500MG TABLET", "FLAGYL 500MG TAB", "FLAGYL", "G005", "A", 2, 100, 780, "2", 1, "1"},
    {"METRONIDAZOLE 500MG/100ML IV", "IV INFUSION 100ML", "", "G005", "A", 12, 1, 85, "2", 1, "2"},
    {"MUPIROCIN 2% OINTMENT", "BACTROBAN 15G TUBE", "BACTROBAN", "G006", "A", 8, 1, 240, "1", 1, "3"},
    {"PARACETAMOL 500MG TABLET", "BIOGESIC 500MG TAB", "BIOGESIC", "G007", "A", 2, 100, 210, "1", 2, "1"},
    {"PARACETAMOL 250MG/5ML SYRUP", "TEMPRA SYRUP 60ML", "TEMPRA", "G007", "A", 3, 1, 65, "1", 2, "1"},
    {"PARACETAMOL 300MG/2ML AMPULE", "INJECTION 2ML", "", "G007", "A", 2, 10, 520, "2", 2, "2"},
    {"PARACETAMOL 500MG TABLET", "GENERIC 500MG TAB", "", "G007", "A", 2, 100, 95, "3", 2, "1"},
    {"IBUPROFEN 400MG TABLET", "ADVIL 400MG TAB", "ADVIL", "G008", "A", 2, 100, 640, "1", 2, "1"},
    {"IBUPROFEN 200MG TABLET", "GENERIC 200MG TAB", "", "G008", "A", 2, 100, 380, "3", 2, "1"},
    {"TRAMADOL 50MG CAPSULE", "DOLCET 50MG CAP", "DOLCET", "G009", "A", 2, 100, 1200, "2", 2, "1"},
    {"TRAMADOL 50MG/ML AMPULE", "INJECTION 2ML", "", "G009", "A", 2, 10, 450, "2", 2, "2"},
    {"KETOROLAC 30MG/ML AMPULE", "TORADOL 1ML AMP", "TORADOL", "G010", "A", 2, 10, 780, "2", 2, "2"},
    {"AMLODIPINE 5MG TABLET", "NORVASC 5MG TAB", "NORVASC", "G011", "A", 2, 100, 2300, "1", 3, "1"},
    {"AMLODIPINE 10MG TABLET", "GENERIC 10MG TAB", "", "G011", "A", 2, 100, 650, "3", 3, "1"},
    {"LOSARTAN 50MG TABLET", "COZAAR 50MG TAB", "COZAAR", "G012", "A", 2, 100, 2800, "1", 3, "1"},
    {"LOSARTAN 50MG TABLET", "GENERIC 50MG TAB", "", "G012", "A", 2, 100, 720, "3", 3, "1"},
    {"METOPROLOL 50MG TABLET", "GENERIC 50MG TAB", "", "G013", "A", 2, 100, 480, "2", 3, "1"},
    {"ATORVASTATIN 20MG TABLET", "LIPITOR 20MG TAB", "LIPITOR", "G014", "A", 2, 30, 1650, "1", 3, "1"},
    {"ATORVASTATIN 40MG TABLET", "GENERIC 40MG TAB", "", "G014", "A", 2, 30, 610, "3", 3, "1"},
    {"OMEPRAZOLE 20MG CAPSULE", "GENERIC 20MG CAP", "", "G015", "A", 2, 100, 860, "2", 4, "1"},
    {"OMEPRAZOLE 40MG VIAL", "INJECTION 40MG", "", "G015", "A", 4, 1, 190, "2", 4, "2"},
    {"FAMOTIDINE 20MG TABLET", "GENERIC 20MG TAB", "", "G016", "A", 2, 100, 540, "3", 4, "1"},
    {"LOPERAMIDE 2MG CAPSULE", "IMODIUM 2MG CAP", "IMODIUM", "G017", "A", 2, 100, 720, "1", 4, "1"},
    {"SALBUTAMOL 2MG TABLET", "VENTOLIN 2MG TAB", "VENTOLIN", "G018", "A", 2, 100, 310, "1", 5, "1"},
    {"SALBUTAMOL 2.5MG/2.5ML NEBULE", "VENTOLIN NEBULE", "VENTOLIN", "G018", "A", 2, 20, 380, "1", 5, "4"},
    {"SALBUTAMOL 100MCG INHALER", "VENTOLIN EVOHALER", "VENTOLIN", "G018", "A", 1, 1, 310, "1", 5, "4"},
    {"CETIRIZINE 10MG TABLET", "GENERIC 10MG TAB", "", "G019", "A", 2, 100, 580, "3", 5, "1"},
    {"CETIRIZINE 5MG/5ML SYRUP", "SYRUP 60ML", "", "G019", "A", 3, 1, 120, "3", 5, "1"},
    {"METFORMIN 500MG TABLET", "GLUCOPHAGE 500MG TAB", "GLUCOPHAGE", "G020", "A", 2, 100, 490, "1", 6, "1"},
    {"METFORMIN 500MG TABLET", "GENERIC 500MG TAB", "", "G020", "A", 2, 100, 180, "3", 6, "1"},
    {"INSULIN HUMAN REGULAR 100IU/ML", "HUMULIN R 10ML VIAL", "HUMULIN R", "G021", "A", 4, 1, 620, "1", 6, "2"},
    {"INSULIN HUMAN NPH 100IU/ML", "HUMULIN N 10ML VIAL", "HUMULIN N", "G021", "A", 4, 1, 620, "1", 6, "2"},
    {"HYDROCORTISONE 100MG VIAL", "SOLU-CORTEF 100MG", "SOLU-CORTEF", "G022", "A", 4, 1, 95, "2", 6, "2"},
    {"DEXAMETHASONE 4MG/ML AMPULE", "INJECTION 1ML", "", "G023", "A", 2, 10, 210, "2", 6, "2"},
    {"SODIUM CHLORIDE 0.9% 1L", "PLAIN NSS 1 LITER", "", "G024", "E", 12, 1, 62, "2", 7, "2"},
    {"SODIUM CHLORIDE 0.9% 500ML", "PLAIN NSS 500ML", "", "G024", "E", 12, 1, 48, "2", 7, "2"},
    {"DEXTROSE 5% IN WATER 1L", "D5W 1 LITER", "", "G025", "E", 12, 1, 65, "2", 7, "2"},
    {"DEXTROSE 5% IN 0.3% SODIUM CHLORIDE 1L", "D5 0.3 NACL 1 LITER", "", "G025", "E", 12, 1, 68, "2", 7, "2"},
    {"LACTATED RINGER'S SOLUTION 1L", "PLR 1 LITER", "", "G026", "E", 12, 1, 70, "2", 7, "2"},
    {"ASCORBIC ACID 500MG TABLET", "GENERIC 500MG TAB", "", "G027", "A", 2, 100, 150, "3", 8, "1"},
    {"MULTIVITAMINS CAPSULE", "GENERIC CAPSULE", "", "G028", "A", 2, 100, 350, "3", 8, "1"},
    {"MULTIVITAMINS DROPS", "PEDIATRIC DROPS 15ML", "", "G028", "A", 3, 1, 110, "3", 8, "1"},
    {"FERROUS SULFATE 325MG TABLET", "GENERIC 325MG TAB", "", "G029", "A", 2, 100, 160, "3", 8, "1"},
    {"DISPOSABLE SYRINGE 3ML", "WITH NEEDLE G23", "", "", "B", 2, 100, 380, "2", 9, "5"},
    {"DISPOSABLE SYRINGE 5ML", "WITH NEEDLE G23", "", "", "B", 2, 100, 420, "2", 9, "5"},
    {"DISPOSABLE SYRINGE 10ML", "WITH NEEDLE G21", "", "", "B", 2, 100, 520, "2", 9, "5"},
    {"INSULIN SYRINGE 1ML", "WITH NEEDLE G30", "", "", "B", 2, 100, 650, "2", 9, "5"},
    {"HYPODERMIC NEEDLE G23", "1 INCH", "", "", "B", 2, 100, 250, "2", 9, "5"},
    {"IV CANNULA G18", "WITH INJECTION PORT", "", "", "B", 2, 50, 1100, "2", 9, "5"},
    {"IV CANNULA G20", "WITH INJECTION PORT", "", "", "B", 2, 50, 1100, "2", 9, "5"},
    {"IV CANNULA G22", "WITH INJECTION PORT", "", "", "B", 2, 50, 1100, "2", 9, "5"},
    {"IV ADMINISTRATION SET", "ADULT, MACRODRIP", "", "", "B", 2, 50, 1250, "2", 9, "5"},
    {"MICRODRIP SET", "PEDIATRIC, 60 DROPS/ML", "", "", "B", 2, 50, 1400, "2", 9, "5"},
    {"EXAMINATION GLOVES MEDIUM", "LATEX, POWDERED", "", "", "B", 2, 100, 320, "2", 9, "5"},
    {"EXAMINATION GLOVES SMALL", "LATEX, POWDERED", "", "", "B", 2, 100, 320, "2", 9, "5"},
    {"SURGICAL GLOVES SIZE 7", "STERILE, PAIR", "", "", "B", 9, 50, 1450, "2", 9, "5"},
    {"SURGICAL FACE MASK", "3-PLY, EAR LOOP", "", "", "B", 2, 50, 180, "2", 9, "5"},
    {"N95 RESPIRATOR MASK", "NIOSH APPROVED", "", "", "B", 2, 20, 900, "2", 9, "5"},
    {"GAUZE PAD 4X4", "STERILE, 12-PLY", "", "", "B", 9, 100, 260, "2", 9, "5"},
    {"ABSORBENT COTTON 400G", "ROLL", "", "", "B", 10, 1, 210, "5", 9, "5"},
    {"MICROPORE TAPE 1 INCH", "SURGICAL TAPE", "", "", "B", 2, 12, 540, "2", 9, "5"},
    {"ELASTIC BANDAGE 4 INCHES", "5 YARDS", "", "", "B", 2, 12, 600, "2", 9, "6"},
    {"FOLEY CATHETER FR 16", "2-WAY, 5ML BALLOON", "", "", "B", 2, 10, 650, "2", 9, "5"},
    {"URINE BAG 2000ML", "WITH OUTLET", "", "", "B", 2, 10, 350, "2", 9, "5"},
    {"NASOGASTRIC TUBE FR 16", "LEVIN TYPE", "", "", "B", 2, 10, 300, "2", 9, "5"},
    {"SUCTION CATHETER FR 14", "WITH CONTROL VALVE", "", "", "B", 2, 50, 550, "2", 9, "5"},
    {"ISOPROPYL ALCOHOL 70%", "1 GALLON", "", "", "B", 14, 1, 480, "5", 9, "6"},
    {"POVIDONE-IODINE 10% SOLUTION", "BETADINE 120ML", "BETADINE", "", "B", 3, 1, 95, "1", 9, "3"},
    {"SUTURE NYLON 3-0", "CUTTING NEEDLE", "", "", "B", 2, 12, 1500, "2", 9, "5"},
    {"SUTURE CHROMIC 2-0", "TAPER NEEDLE", "", "", "B", 2, 12, 1600, "2", 9, "5"},
    {"SURGICAL BLADE NO. 10", "CARBON STEEL, STERILE", "", "", "B", 2, 100, 700, "2", 9, "5"},
    {"ECG ELECTRODES", "ADULT, FOAM", "", "", "B", 9, 50, 450, "2", 9, "5"},
    {"ADULT DIAPER LARGE", "PACK OF 10", "", "", "B", 9, 10, 280, "5", 9, "5"},
    {"BLOOD COLLECTION TUBE EDTA 3ML", "LAVENDER TOP", "", "", "C", 2, 100, 900, "4", 10, "5"},
    {"BLOOD COLLECTION TUBE PLAIN 5ML", "RED TOP", "", "", "C", 2, 100, 850, "4", 10, "5"},
    {"GLUCOSE TEST STRIPS", "FOR GLUCOMETER", "", "", "C", 2, 50, 1200, "4", 10, "5"},
    {"URINALYSIS REAGENT STRIPS", "10 PARAMETERS", "", "", "C", 3, 100, 1350, "4", 10, "5"},
    {"ANTI-A BLOOD TYPING SERUM", "10ML", "", "", "C", 3, 1, 520, "4", 10, "6"},
    {"MICROSCOPE GLASS SLIDES", "FROSTED END", "", "", "C", 2, 72, 240, "4", 10, "6"},
    {"BOND PAPER A4", "70 GSM", "", "", "D", 13, 1, 210, "6", 11, "6"},
    {"BALLPEN BLACK", "0.5MM", "", "", "D", 2, 50, 250, "6", 11, "6"},
    {"LOGBOOK", "200 PAGES", "", "", "D", 1, 1, 65, "6", 11, "6"},
    {"CORRECTION TAPE", "5MM X 6M", "", "", "D", 2, 12, 360, "6", 11, "6"},
    {"AMLODIPINE 5MG TABLET", "GENERIC 5MG TAB", "", "G011", "A", 2, 100, 380, "3", 3, "1"},
    {"OMEPRAZOLE 40MG CAPSULE", "GENERIC 40MG CAP", "", "G015", "A", 2, 30, 320, "3", 4, "1"},
    {"SALBUTAMOL 2MG/5ML SYRUP", "VENTOLIN SYRUP 60ML", "VENTOLIN", "G018", "A", 3, 1, 85, "1", 5, "1"},
    {"ASCORBIC ACID 100MG/5ML SYRUP", "SYRUP 60ML", "", "G027", "A", 3, 1, 60, "3", 8, "1"},
    {"ALCOHOL SWABS", "70% ISOPROPYL, STERILE", "", "", "B", 2, 100, 150, "2", 9, "5"},
    {"TONGUE DEPRESSOR", "WOODEN, NON-STERILE", "", "", "B", 2, 100, 120, "5", 9, "5"},
    {"OXYGEN NASAL CANNULA", "ADULT", "", "", "B", 2, 50, 900, "2", 9, "5"},
    {"BLOOD LANCETS", "28G, STERILE", "", "", "C", 2, 100, 300, "4", 10, "5"},
};
// clang-format on

constexpr int kItemCount = int(sizeof(kItems) / sizeof(kItems[0]));

// An item's code is 10001 plus its position: index 0 is "10001" and index 71 is "10072". Inserting
// a row into kItems shifts the code of every later item and the meaning of every index used below.
QString itemCode(int index) { return QString::number(10001 + index); }

// A warehouse or dispensing area: a transfer's posting moves stock into it.
bool keepsStock(const QString& location) {
    // Looks the ID up in kLocations; an ID not listed there keeps no stock. For example, "20" is a
    // dispensing area and keeps stock, while "23" is neither and does not.
    for (const LocationRow& row : kLocations)
        if (location == QLatin1String(row.id))
            return row.isWareHouse == 0 || row.isDispensingArea == 0;
    return false;
}

// Drugs get lot numbers, expiry dates and senior discounts on the master, and higher mark-ups than
// other items.
bool isDrug(const ItemRow& item) {
    return QLatin1String(item.classification) == QLatin1String("A") ||
           QLatin1String(item.classification) == QLatin1String("E");
}

// Which locations keep an item, and how many units the opening count found there: a few at
// the warehouses, fewer in the wards.
std::vector<std::pair<QString, double>> stockOf(int index) {
    // The first entry is always a warehouse, "19" for drugs and "1" otherwise.
    // addConsumptionHistory takes that entry as the item's warehouse and its opening count.
    const ItemRow& item = kItems[index];
    const QString cls = QString::fromLatin1(item.classification);
    std::vector<std::pair<QString, double>> where;
    // Index 3 gives 3 × 7 mod 9 + 3 = 6 at "19" and 3 × 3 mod 4 + 1 = 2 at "20". Being a multiple
    // of 3, it also gets 4 at "21" and 1 at "22".
    if (isDrug(item)) {
        where.emplace_back(QStringLiteral("19"), index * 7 % 9 + 3);
        where.emplace_back(QStringLiteral("20"), index * 3 % 4 + 1);
        if (index % 3 == 0) {
            where.emplace_back(QStringLiteral("21"), index % 4 + 1);
            where.emplace_back(QStringLiteral("22"), index % 3 + 1);
        }
        if (index % 5 == 0)
            where.emplace_back(QStringLiteral("23"), index % 2 + 1);
        return where;
    }
    // Office supplies get 20 units at the central warehouse and nowhere else.
    if (cls == QLatin1String("D")) {
        where.emplace_back(QStringLiteral("1"), 20.0);
        return where;
    }
    where.emplace_back(QStringLiteral("1"), index * 5 % 7 + 4);
    // Laboratory supplies go to the laboratory as well: index 82 gets 82 mod 3 + 1 = 2 at "25",
    // and nothing else.
    if (cls == QLatin1String("C")) {
        where.emplace_back(QStringLiteral("25"), index % 3 + 1);
        return where;
    }
    // Even indices go to two wards, and multiples of 3 to the operating room as well.
    if (index % 2 == 0) {
        where.emplace_back(QStringLiteral("21"), index % 3 + 1);
        where.emplace_back(QStringLiteral("22"), index % 2 + 1);
    }
    if (index % 3 == 0)
        where.emplace_back(QStringLiteral("24"), index % 4 + 1);
    // One item the medical ward has run out of.
    if (index == 71)
        where.emplace_back(QStringLiteral("22"), 0.0);
    // Index 71 is odd and not a multiple of 3, so apart from its zero row at "22" it is kept only
    // at "1", with 71 × 5 mod 7 + 4 = 9 units.
    return where;
}

}  // namespace

// A purchase order: its lines are (item index, units); lineStatus is each line's state.
struct SampleHospital::Order {
    // The RecordNumber shared by the header and details.
    int record;
    QString number;
    QString supplier;
    QString location;
    QDateTime ordered;
    QString requisitioner;
    // The header's OrderStatus; "P" also sets isDelivered and isPrinted.
    QString status;
    // Written on every detail line; "P" also sets QuantityRecv to the full units ordered.
    QString lineStatus;
    QString remarks;
    int terms;
    // Written on the header and carried onto the receiving report as TransNum, and onto posted
    // stock-card rows as RefNum.
    QString invoice;
    std::vector<std::pair<int, int>> lines;
    // These three are set only for an order made from a requisition; a valid rivRecord also fills
    // each detail's RIVSequenceNumber and RIVItemID.
    QString rivNumber{};
    QDateTime rivDate{};
    QVariant rivRecord{};
};

// A requisition: its lines are (item index, units).
struct SampleHospital::Requisition {
    int record;
    QString number;
    QString location;
    QDateTime when;
    QString purpose;
    QString requisitioner;
    // Written as the header's Status.
    QString status;
    std::vector<std::pair<int, int>> lines;
};

// A line of a count: the item's index, the units found and the lot's expiry (none: no date).
struct SampleHospital::CountLine {
    // A position in kItems.
    int index;
    // Becomes the item's balance at the location once the count is posted.
    double found;
    QDate expiry;
};

// Builds a loader on the connection and runs load once.
void loadSampleHospital(db::Connection& connection) { SampleHospital(connection).load(); }

SampleHospital::SampleHospital(db::Connection& connection) : connection_(connection) {}

void SampleHospital::load() {
    // checkTarget only reads and runs before the transaction opens, so a refused database has had
    // nothing written to it.
    checkTarget();
    // Everything below commits together, and only once commit is reached.
    db::Transaction transaction(connection_);
    // The server's date is used, not the client's.
    const QDate today = connection_.serverNow().date();
    // The opening count is at 08:00 on the first day of the month before the current one. That
    // month holds the sample's documents, and the current month holds several of their expiries.
    opening_ = QDateTime(QDate(today.year(), today.month(), 1).addMonths(-1), QTime(8, 0));
    addSiteSettings();
    addCodeTables();
    addFormulary();
    addSuppliersAndLocations();
    addEmployees();
    // Items go in before stock, because addStock prices every row from unitCost_.
    addItems();
    // This must come before any step that calls addMovement, since each movement starts from the
    // onHand_ that addStock fills.
    addStock();
    // The history reads stockOf and unitCost_ and writes only stock-card rows and averages, so the
    // on-hand figures keep the opening counts.
    addConsumptionHistory();
    // Documents post movements and read balances, so the order of calls inside addDocuments
    // decides every balance they show.
    addDocuments();
    addReceiptsWithoutOrders();
    addSales();
    addPostedMonth();
    // This runs last, after every sample location exists.
    grantLocationsToUsers();
    transaction.commit();
}

// Refuses a database without the inventory schema, or one whose tbInvLocation, tbInvMaster and
// tbInvSupplier together hold any row; no other table is checked.
void SampleHospital::checkTarget() {
    const QString name = connection_.settings().displayName();
    if (!Schema::exists(connection_))
        throw inv::Error(-1, kSource,
                         QStringLiteral("The database %1 holds no inventory schema: create it "
                                        "first (inventory-admin init).")
                             .arg(name));
    // One query sums the three counts, so 0 means all three tables are empty.
    const int rows =
        connection_
            .scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM tbInvLocation) + "
                                   "(SELECT COUNT(*) FROM tbInvMaster) + "
                                   "(SELECT COUNT(*) FROM tbInvSupplier)"))
            .toInt();
    if (rows > 0)
        throw inv::Error(-1, kSource,
                         QStringLiteral("The database %1 already holds locations, suppliers or "
                                        "items: the sample hospital goes only into a new "
                                        "database.")
                             .arg(name));
}

// offset counts days from the opening day: day(0, 8) is the opening day itself, and day(5, 10, 30)
// is the sixth day of that month at 10:30.
QDateTime SampleHospital::day(int offset, int hour, int minute) const {
    return QDateTime(opening_.date().addDays(offset), QTime(hour, minute));
}

// When tbHospitalInfo has no row, writes the whole site row; otherwise it only fills in fields
// left empty.
void SampleHospital::addSiteSettings() {
    const int rows = connection_.scalar(QStringLiteral("SELECT COUNT(*) FROM tbHospitalInfo")).toInt();
    if (rows == 0) {
        insertRow(connection_, QStringLiteral("tbHospitalInfo"),
                  {{"Company", "SAN LORENZO GENERAL HOSPITAL"},
                   {"Address1", "123 Rizal Avenue, San Lorenzo, Laguna"},
                   {"POMonthsToDeliver", 1},
                   {"MinimumOrAverage", 0},
                   {"isPOEntered", 0},
                   {"isWDNumberEntered", 1},
                   {"isWDPerLocation", 1},
                   {"isPORePrint", 1},
                   {"isListCost", 0},
                   {"VAT", 12},
                   {"ClientName", ""},
                   {"SSL", 1}});
        // The return keeps the fill-in updates below from running on the row just written.
        return;
    }
    // The first-run window may have written the row already: fill only what it left empty.
    connection_.execute(QStringLiteral("UPDATE tbHospitalInfo SET Company = ? "
                                       "WHERE Company IS NULL OR Company = ''"),
                        {QStringLiteral("SAN LORENZO GENERAL HOSPITAL")});
    connection_.execute(QStringLiteral("UPDATE tbHospitalInfo SET Address1 = ? "
                                       "WHERE Address1 IS NULL OR Address1 = ''"),
                        {QStringLiteral("123 Rizal Avenue, San Lorenzo, Laguna")});
    // VAT is filled only when null, so a stored 0 is kept.
    connection_.execute(QStringLiteral("UPDATE tbHospitalInfo SET VAT = ? WHERE VAT IS NULL"), {12});
}

void SampleHospital::addCodeTables() {
    // addCodes writes one row per code with the given key, name and status columns. numeric makes
    // the key an integer, so "14" is written as 14.
    auto addCodes = [this](const QString& table, const QString& key, const QString& name,
                           const QString& status, const CodeRow* rows, int count, bool numeric) {
        for (int i = 0; i < count; ++i)
            insertRow(connection_, table,
                      {{key, numeric ? QVariant(QString::fromLatin1(rows[i].code).toInt())
                                     : QVariant(QString::fromLatin1(rows[i].code))},
                       {name, QString::fromLatin1(rows[i].name)},
                       {status, "A"}});
    };
// CODES passes an array and its element count as two arguments.
#define CODES(rows) rows, int(sizeof(rows) / sizeof(rows[0]))
    addCodes("tbInvUnitOfMeasure", "UnitOfMeasureID", "UnitOfMeasure", "Status", CODES(kUnits), true);
    addCodes("tbInvGroupType", "GroupCode", "GroupDescription", "Status", CODES(kGroupTypes), true);
    addCodes("tbPharmaCardType", "CardTypeID", "CardTypeName", "Status", CODES(kCardTypes), true);
    // Categories keep their status in a column named Active, still set to "A".
    addCodes("tbInvCategory", "CategoryID", "Category", "Active", CODES(kCategories), false);
    addCodes("tbInvSubClass", "SubClassID", "SubClassDesc", "Status", CODES(kSubClasses), false);
    addCodes("tbInvLocationType", "LocationTypeID", "LocationType", "Status",
             CODES(kLocationTypes), false);
    addCodes("tbInvBusinessType", "BusinessTypeID", "BusinessType", "Status",
             CODES(kBusinessTypes), false);
    addCodes("tbInvProcurement", "ProcurementID", "Procurement", "Status", CODES(kProcurements),
             true);
#undef CODES
    // Classifications, terms and currencies have columns of their own, so each is written row by
    // row.
    for (const ClassificationRow& row : kClassifications)
        insertRow(connection_, "tbInvClassification",
                  {{"ItemClassificationID", row.code},
                   {"ItemClassificationName", row.name},
                   {"Status", "A"},
                   {"ClassificationType", row.type},
                   {"Starter", row.starter}});
    for (const TermsRow& row : kTerms)
        insertRow(connection_, "tbInvTerms",
                  {{"TermsID", row.code}, {"Terms", row.name}, {"NoDays", row.days}, {"Status", "A"}});
    for (const CurrencyRow& row : kCurrencies)
        insertRow(connection_, "tbInvCurrency",
                  {{"CurrencyID", row.code}, {"Currency", row.name}, {"ValueInPeso", row.value}});
}

// Each formulary class gets its row and a type-1 node keyed by its own code. Each generic gets its
// row and a type-2 node keyed by nodeKey, so "2.1" hangs under class "2".
void SampleHospital::addFormulary() {
    for (const CodeRow& row : kFormularyClasses) {
        insertRow(connection_, "tbforClassification",
                  {{"ClassificationID", row.code}, {"ClassificationName", row.name}, {"Node_Key", row.code}});
        insertRow(connection_, "tbForNodes", {{"Node_ID", row.code}, {"Node_Type", 1}, {"Node_Key", row.code}});
    }
    for (const GenericRow& row : kGenerics) {
        insertRow(connection_, "tbforGeneric",
                  {{"GenericID", row.id}, {"GenericName", row.name}, {"ClassificationID", row.classification}});
        insertRow(connection_, "tbForNodes", {{"Node_ID", row.id}, {"Node_Type", 2}, {"Node_Key", row.nodeKey}});
    }
}

// Every supplier and location is written as active. Every location starts with WDCounter 0, which
// addWithdrawal later draws transfer numbers from; the updates at the end set flags on single
// locations.
void SampleHospital::addSuppliersAndLocations() {
    for (const SupplierRow& row : kSuppliers)
        insertRow(connection_, "tbInvSupplier",
                  {{"SupplierID", row.id},
                   {"SupplierName", row.name},
                   {"Status", "A"},
                   {"SupplierType", row.type},
                   {"Address1", row.address1},
                   {"Address2", row.address2},
                   {"Address3", ""},
                   {"TermsID", row.terms},
                   {"TelNum", row.phone},
                   {"FreeGoods", row.freeGoods},
                   {"isVAT", row.vat},
                   {"ContactPerson", row.contact},
                   {"SSL", row.ceilingBuffer},
                   {"POMonthsToDeliver", row.deliveryMonths}});
    for (const LocationRow& row : kLocations)
        insertRow(connection_, "tbInvLocation",
                  {{"LocationID", row.id},
                   {"Location", row.name},
                   {"Status", "A"},
                   {"IsWareHouse", row.isWareHouse},
                   {"isDispensingArea", row.isDispensingArea},
                   {"AllowOrder", row.allowOrder},
                   {"RRPrefix", row.rrPrefix},
                   {"POPrefix", row.poPrefix},
                   {"isPirvanPrice", 0},
                   {"MarkUp", 0},
                   {"ExcludePriceUpdate", 0},
                   {"WDCounter", 0},
                   {"LocationTypeID", row.locationType},
                   {"BusinessTypeID", row.businessType}});
    // The pharmacy's special areas, whose master inventory list is printed together.
    for (const char* area : {"21", "24"})
        connection_.execute(QStringLiteral("UPDATE tbInvLocation SET isSpecialArea = 1 WHERE LocationID = ?"),
                            {QString::fromLatin1(area)});
    // Stocked from the warehouses: their below-minimum report shows the warehouses' stock.
    for (const char* area : {"20", "21"})
        connection_.execute(QStringLiteral("UPDATE tbInvLocation SET isWarehouseSupplied = 1 WHERE LocationID = ?"),
                            {QString::fromLatin1(area)});
}

void SampleHospital::addEmployees() {
    for (const EmployeeRow& row : kEmployees)
        insertRow(connection_, "tbInvEmployee",
                  {{"EmployeeID", row.id}, {"LastName", row.last}, {"FirstName", row.first}, {"MiddleName", row.middle}});
    // Default receiving (1) and validating (2) officers, unless the site has chosen its own.
    const std::pair<int, const char*> officers[] = {{1, "E1002"}, {2, "E1003"}};
    // An officer type that already has a row, however it got there, is left as it is.
    for (const auto& [type, employee] : officers)
        if (connection_.scalar("SELECT COUNT(*) FROM tbInvDefaultOfficer WHERE OfficerType = ?", {type}).toInt() == 0)
            insertRow(connection_, "tbInvDefaultOfficer", {{"OfficerType", type}, {"EmployeeID", employee}});
}

// Each item's cost is its list cost rounded to four places. It becomes the master's average cost
// and is kept in unitCost_ for every later step that prices stock.
void SampleHospital::addItems() {
    for (int i = 0; i < kItemCount; ++i) {
        const ItemRow& item = kItems[i];
        const bool drug = isDrug(item);
        const double cost = money(item.listCost, 4);
        unitCost_.insert(itemCode(i), cost);
        // The For Order chart groups by GL code: one code per generic, which its brands share;
        // an item of no generic stands alone.
        const QString gl =
            *item.generic ? QStringLiteral("5101-") + QLatin1String(item.generic).mid(1) : QString();
        // Generic G007 gives GL code "5101-007". The barcode is "48000" followed by the item
        // number padded to eight digits, so index 0 gets "4800000010001". The mark-ups are 60 and
        // 25 for drugs, 40 and 20 otherwise, the same figures addStock writes per location.
        insertRow(connection_, "tbInvMaster",
                  {{"ItemID", itemCode(i)},
                   {"ItemName", item.name},
                   {"ItemDesc", item.desc},
                   {"SupplierID", item.supplier},
                   {"MarkupIn", drug ? 60 : 40},
                   {"MarkupOut", drug ? 25 : 20},
                   {"DownTime", 1},
                   {"ListCost", item.listCost},
                   {"Freight", 0},
                   {"SalesTax", 0},
                   {"ItemStatus", 0},
                   {"Packing", item.packing},
                   {"VAT", 0},
                   {"BarCode", QStringLiteral("48000%1").arg(10001 + i, 8, 10, QLatin1Char('0'))},
                   {"ItemClassificationID", item.classification},
                   {"UnitOfMeasureID", item.unit},
                   {"OralInject", "X"},
                   {"AverageCost", cost},
                   {"GenericID", item.generic},
                   {"ManufacturerID", item.supplier},
                   {"IsSeniorDiscounted", drug ? 1 : 0},
                   {"WithLotNumber", drug ? 1 : 0},
                   {"MedicareType", "N"},
                   {"MedicareCategory", "A"},
                   {"GLCode", gl},
                   {"SubClass", item.subClass},
                   {"ItemCategory", drug ? "1" : "2"},
                   {"BrandName", item.brand},
                   {"WithByProduct", 0},
                   {"GroupCode", item.group},
                   {"MacDiscAmount", 0},
                   {"MacDiscPercent", 0},
                   {"FixedPrice", 0},
                   {"FixedCharge", 0},
                   {"FixedEmp", 0},
                   {"OldItemID", "0"},
                   {"MacQuantity", 0},
                   {"IncludeInStatement", 1},
                   {"ItemClass", ""},
                   {"IncludeInMasterRpt", 1}});
    }
}

// Gives 0 for an item with no stored cost.
double SampleHospital::unitCost(const QString& item) const { return unitCost_.value(item); }

// Writes one tbInvent row for each place stockOf names, priced at the master cost.
void SampleHospital::addStock() {
    for (int i = 0; i < kItemCount; ++i) {
        const ItemRow& item = kItems[i];
        const bool drug = isDrug(item);
        const QString code = itemCode(i);
        const double cost = unitCost(code);
        // The same mark-ups addItems writes on the master.
        const double markupIn = drug ? 60 : 40;
        const double markupOut = drug ? 25 : 20;
        for (const auto& [location, quantity] : stockOf(i)) {
            // Prices are cost plus mark-up, rounded to cents: index 0 at 850 sells in-patient at
            // 850 + 510 = 1360 and out-patient at 850 + 212.5 = 1062.5. OnHand and ManualCount
            // both start at the opening quantity.
            insertRow(connection_, "tbInvent",
                      {{"LocationID", location},
                       {"ItemID", code},
                       {"Markup_In", markupIn},
                       {"Markup_Out", markupOut},
                       {"SellingPriceIn", money(cost + cost * markupIn / 100)},
                       {"SellingPriceOut", money(cost + cost * markupOut / 100)},
                       {"AverageCost", cost},
                       {"MinStockLevel", 2},
                       {"AveConsumption", 1},
                       {"ItemStatus", 0},
                       {"GLCode", ""},
                       {"isFloor", 0},
                       {"isCeiling", 0},
                       {"Floor", 0},
                       {"Ceiling", 0},
                       {"isADSStock", 0},
                       {"ADSStock", 0},
                       {"TransCode", ""},
                       {"isConvenience", 0},
                       {"WithVAT", 0},
                       {"FixedPrice", 0},
                       {"FixedCharge", 0},
                       {"FixedEmp", 0},
                       {"OnHand", quantity},
                       {"ManualCount", quantity},
                       {"LastInventoryCount", opening_}});
            // onHand_ starts here, and every later addMovement reads and advances it.
            onHand_.insert({location, code}, quantity);
        }
    }
    // The stock carried over: an opening physical count is the first row of every stock card.
    ledger::writeOpeningCounts(connection_, opening_, kPoster);
}

// Six months of withdrawals from the warehouse that keeps each item, before the opening count
// (which they do not change): the consumption that the For Order computations average. Some
// items use more in a month than the warehouse holds, so that their order is due. The stock
// they take was received first, at the start of the history, as the warehouse's initial stock:
// no balance of the history goes below nothing.
void SampleHospital::addConsumptionHistory() {
    // Sets both how far back the initial-stock receipt lies and how many monthly withdrawals
    // follow it.
    constexpr int kMonths = 6;
    struct History {
        OtherReceipt receipt;
        std::vector<std::pair<QString, double>> lines;
    };
    // The third day of the sixth month before the opening month, at 09:00.
    const QDateTime received(opening_.date().addMonths(-kMonths).addDays(2), QTime(9, 0));
    // The yyMM of that month goes into both initial-stock references.
    const QString month = received.toString(QStringLiteral("yyMM"));
    // Builds an empty initial-stock receipt for one warehouse, referenced "IS-<warehouse>-<yyMM>";
    // its lines are gathered in the loop below.
    const auto initialStock = [&](int record, const QString& location, const QString& supplier) {
        return History{{record, "isInitialStock", location, supplier,
                        QStringLiteral("IS-%1-%2").arg(location, month), received, {}},
                       {}};
    };
    // Only "19" and "1" get a history. at() below throws for any other warehouse, and stockOf
    // never gives another one as a first entry.
    std::map<QString, History> histories{{QStringLiteral("19"), initialStock(101, QStringLiteral("19"), QStringLiteral("3"))},
                                         {QStringLiteral("1"), initialStock(102, QStringLiteral("1"), QStringLiteral("6"))}};
    for (int i = 0; i < kItemCount; ++i) {
        const QString code = itemCode(i);
        const std::vector<std::pair<QString, double>> stock = stockOf(i);
        const QString& warehouse = stock.front().first;
        // Withdrawals from "19" go to the out-patient pharmacy; those from "1" go to the medical
        // ward.
        const QString ward = warehouse == QLatin1String("19") ? QStringLiteral("20") : QStringLiteral("22");
        // Between 4 and 15 units a month: index 0 uses 4, and index 1 uses 4 + 7 = 11.
        const double monthly = 4 + (i * 7) % 12;
        // The receipt is sized so that six months of use end exactly at the opening count. Index 0
        // opens with 3 at "19", so 3 + 6 × 4 = 27 arrive and the balances run 23, 19, 15, 11, 7,
        // 3. Index 1 opens with 10 there, yet uses 11 a month.
        double balance = stock.front().second + kMonths * monthly;
        History& history = histories.at(warehouse);
        history.lines.emplace_back(code, balance);
        // Written with insertRow rather than addMovement, like the withdrawals below, so these
        // rows leave onHand_ and tbInvent.OnHand alone.
        insertRow(connection_, "tbInvStockCard",
                  {{"LocationID", warehouse},
                   {"ItemID", code},
                   {"TransDate", received},
                   {"Quantity", balance},
                   {"RefNum", history.receipt.invoice},
                   {"ItemType", "P"},
                   {"SummaryCode", "PU"},
                   {"NetCost", unitCost(code)},
                   {"UserID", kPoster},
                   {"TargetLocationID", history.receipt.supplier},
                   {"Balance", balance},
                   {"RRecordNumber", history.receipt.record},
                   {"Amount", money(balance * unitCost(code))}});
        // Runs oldest month first, so balances fall in date order. Each withdrawal falls on the
        // 15th at 10:00 and is referenced "<warehouse>-H<yyMM>".
        for (int month = kMonths; month >= 1; --month) {
            const QDateTime when(opening_.date().addMonths(-month).addDays(14), QTime(10, 0));
            balance -= monthly;
            insertRow(connection_, "tbInvStockCard",
                      {{"LocationID", warehouse},
                       {"ItemID", code},
                       {"TransDate", when},
                       {"Quantity", monthly},
                       {"RefNum", QStringLiteral("%1-H%2").arg(warehouse, when.toString(QStringLiteral("yyMM")))},
                       {"ItemType", "P"},
                       {"SummaryCode", "WD"},
                       {"NetCost", unitCost(code)},
                       {"UserID", kPoster},
                       {"TargetLocationID", ward},
                       {"Balance", balance}});
        }
        // Only the warehouse row gets the real monthly use; every other row keeps the 1 that
        // addStock wrote.
        connection_.execute(QStringLiteral("UPDATE tbInvent SET AveConsumption = ? WHERE LocationID = ? AND ItemID = ?"),
                            {monthly, warehouse, code});
    }
    // std::map visits "1" before "19"; each receipt is written only after all its lines have been
    // gathered.
    for (const auto& [warehouse, history] : histories)
        writeReceiptWithoutOrder(history.receipt, history.lines);
}

// Writes one stock-card row and returns the balance after it. The entry passes the quantity both
// as quantity and as balance, and balanceAfter applies its rule for the summary code to the prior
// onHand_, which is 0 when the location has none of the item. The new balance then goes to onHand_
// and tbInvent.
double SampleHospital::addMovement(const QString& location, const QString& item,
                                   const QDateTime& when, const QString& summaryCode,
                                   double quantity, double cost, const QString& refNum,
                                   const QString& target, const QVariant& rrRecord,
                                   const QDateTime& expiry, const db::ColumnValues& more) {
    const double balance =
        domain::balanceAfter(inv::Decimal::fromDouble(onHand_.value({location, item})),
                             {.transDate = when,
                              .summaryCode = summaryCode,
                              .quantity = inv::Decimal::fromDouble(quantity),
                              .balance = inv::Decimal::fromDouble(quantity)})
            .toDouble();
    // The expiry is stored as Consumption_Date, and an empty target is written as null. Only a
    // "PU" row carries an Amount, quantity × cost rounded to the cent.
    db::ColumnValues row{{"LocationID", location},
               {"ItemID", item},
               {"TransDate", when},
               {"Quantity", quantity},
               {"RefNum", refNum},
               {"ItemType", "P"},
               {"SummaryCode", summaryCode},
               {"NetCost", cost},
               {"Consumption_Date", expiry},
               {"UserID", kPoster},
               {"TargetLocationID", target.isEmpty() ? QVariant() : QVariant(target)},
               {"Balance", balance},
               {"RRecordNumber", rrRecord},
               {"Amount", summaryCode == QLatin1String("PU") ? QVariant(money(quantity * cost)) : QVariant()}};
    // Extra columns go after the standard ones in the same INSERT.
    row.insert(row.end(), more.begin(), more.end());
    insertRow(connection_, "tbInvStockCard", row);
    setOnHand(location, item, balance);
    return balance;
}

// Keeps the cache and tbInvent equal. Where the location has no tbInvent row for the item, only
// the cache changes.
void SampleHospital::setOnHand(const QString& location, const QString& item, double onHand) {
    onHand_.insert({location, item}, onHand);
    connection_.execute(QStringLiteral("UPDATE tbInvent SET OnHand = ? WHERE LocationID = ? AND ItemID = ?"),
                        {onHand, location, item});
}

double SampleHospital::addOrder(const Order& order) {
    double total = 0;
    int sequence = 0;
    for (const auto& [index, units] : order.lines) {
        const ItemRow& item = kItems[index];
        const double amount = money(units * item.listCost);
        total += amount;
        insertRow(connection_, "tbInvPODetails",
                  {{"RecordNumber", order.record}, {"SequenceNumber", ++sequence},
                   {"PONumber", order.number}, {"ItemID", itemCode(index)}, {"Quantity", units},
                   {"Packing", item.packing}, {"DownTime", 1}, {"UnitCost", item.listCost},
                   {"TotalCost", amount}, {"MinimumOrAverage", 0}, {"LocationID", order.location},
                   {"Free", 0}, {"RIVNumber", order.rivNumber}, {"UnitOfMeasureID", item.unit},
                   {"RIVRecordNumber", order.rivRecord},
                   // An order made from a requisition takes its lines in the requisition's order.
                   {"RIVSequenceNumber", order.rivRecord.isValid() ? QVariant(sequence) : QVariant()},
                   {"RIVItemID", order.rivRecord.isValid() ? itemCode(index) : QString()},
                   {"Discount", 0}, {"NetAmount", amount}, {"WithVAT", "Y"}, {"BackOrder", 0},
                   {"QuantityRecv", order.lineStatus == QLatin1String("P") ? units : 0},
                   {"OrderStatus", order.lineStatus}});
    }
    // CancelDate is 30 days after the order date, and isDelivered and isPrinted are 1 only for a
    // header status of "P".
    insertRow(connection_, "tbInvPOHeader",
              {{"RecordNumber", order.record}, {"PONumber", order.number},
               {"SupplierID", order.supplier}, {"OrderDate", order.ordered},
               {"LocationID", order.location}, {"Requisitioner", order.requisitioner},
               {"RIVNumber", order.rivNumber}, {"RIVDate", order.rivDate}, {"TotalCost", total},
               {"Remarks", order.remarks}, {"TermsID", order.terms},
               {"CancelDate", order.ordered.addDays(30)}, {"Footer", ""}, {"isVat", 1},
               {"isAccredited", 1}, {"isDelivered", order.status == QLatin1String("P") ? 1 : 0},
               {"ProcurementID", 1}, {"CurrencyID", 0}, {"Discount", 0}, {"isEP", 0},
               {"InvoiceNumber", order.invoice}, {"EmployeeID", "E1001"},
               {"OrderStatus", order.status}, {"isPrinted", order.status == QLatin1String("P") ? 1 : 0}});
    // The order total; addDocuments does not use it.
    return total;
}

// A posted receiving report has moved the stock.
void SampleHospital::addReceipt(const Order& order, int record, const QDateTime& received,
                                bool posted, const std::vector<int>& receivedUnits, const QDate& lotsExpire) {
    // A posted report is numbered "PW-" with the record padded to six digits, so record 3 becomes
    // "PW-000003". An unposted one is numbered "New" and has an empty status.
    insertRow(connection_, "tbInvRRHeader",
              {{"RecordNumber", record}, {"SummaryCode", "PU"},
               {"RRNumber", posted ? QStringLiteral("PW-%1").arg(record, 6, 10, QLatin1Char('0'))
                                   : QStringLiteral("New")},
               {"TransNum", order.invoice}, {"LocationID", order.location},
               {"SupplierID", order.supplier}, {"TransDate", received},
               {"PONumber", order.number}, {"PORecordNumber", order.record}, {"PU_ID", 1},
               {"InvoiceDate", received}, {"PODate", order.ordered},
               {"RequisitionerUserID", order.requisitioner}, {"Remarks", order.remarks},
               {"EmergencyPurchase", 0}, {"CorrectionEntry", 0},
               {"Status", posted ? QStringLiteral("P") : QString()}});
    int sequence = 0;
    for (const auto& [index, units] : order.lines) {
        const ItemRow& item = kItems[index];
        const QString code = itemCode(index);
        // When given, receivedUnits must hold one quantity per order line, in line order. sequence
        // is still the zero-based position here, because it is only raised in the insert below. An
        // empty list means every line arrived in full.
        const double quantity = receivedUnits.empty() ? units : receivedUnits[sequence];
        const double cost = unitCost(code);
        const bool lots = isDrug(item);
        // Drugs get an expiry: lotsExpire when valid, otherwise two years after receipt. Supplies
        // get no expiry and no lot.
        const QDateTime expiry =
            lots ? QDateTime(lotsExpire.isValid() ? lotsExpire : received.date().addYears(2), QTime(0, 0))
                 : QDateTime();
        // For index 0 this is "L", the receipt's year, "-101".
        const QString lot =
            lots ? QStringLiteral("L%1-%2").arg(received.date().year()).arg(index + 101) : QString();
        // BackOrder is what was ordered less what came: PO-0004's second line, with 4 ordered and
        // 2 received, leaves 2.
        insertRow(connection_, "tbInvRRDetails",
                  {{"RecordNumber", record}, {"LineNumber", ++sequence}, {"ItemID", code},
                   {"Quantity", quantity}, {"NetCost", cost}, {"TotalNetCost", money(quantity * cost)},
                   {"ExpirationDate", expiry}, {"LotNumber", lot}, {"ListCost", item.listCost},
                   {"Packing", item.packing}, {"Discount", 0}, {"Deal1", 0}, {"Deal2", 0},
                   {"VAT", 12}, {"VatInclusive", 1}, {"QtyOrdered", units}, {"BackOrder", units - quantity},
                   {"PORecordNumber", order.record}, {"POSequenceNumber", sequence},
                   {"FreeGoods", 0}, {"Donation", 0}, {"Regular", 1}, {"isADS", 0},
                   {"isTrans", 0}, {"AverageCost", cost}});
        if (!posted)
            continue;
        // A posted report moves the stock in at the order's location, with the supplier as the
        // other party and the report's record number as RRecordNumber.
        addMovement(order.location, code, received, QStringLiteral("PU"), quantity, cost,
                    order.invoice, order.supplier, record, expiry);
        // Then marks both price statuses of that location's row 'N'.
        connection_.execute(QStringLiteral("UPDATE tbInvent SET PriceStatusIn = 'N', "
                                           "PriceStatusOut = 'N' WHERE LocationID = ? AND ItemID = ?"),
                            {order.location, code});
    }
}

// BOH is read from onHand_ at the moment of the call, so a requisition added after a posted
// receipt shows the raised balance. It is 0 where the location holds none of the item.
void SampleHospital::addRequisition(const Requisition& requisition) {
    insertRow(connection_, "tbInvRIVHeader",
              {{"RecordNumber", requisition.record}, {"RIVNumber", requisition.number},
               {"RIVDate", requisition.when}, {"LocationID", requisition.location},
               {"Purpose", requisition.purpose}, {"RequisitionerID", requisition.requisitioner},
               {"UserID", requisition.requisitioner}, {"isEP", 0}, {"Status", requisition.status}});
    int sequence = 0;
    for (const auto& [index, units] : requisition.lines) {
        const ItemRow& item = kItems[index];
        insertRow(connection_, "tbInvRIVDetails",
                  {{"RecordNumber", requisition.record}, {"SequenceNumber", ++sequence},
                   {"ItemID", itemCode(index)},
                   {"BOH", onHand_.value({requisition.location, itemCode(index)})},
                   {"Qty", units}, {"UOM", item.unit}, {"AMC", 1},
                   {"DDate", QDateTime()}, {"DQty", 0}, {"UnitCost", item.listCost},
                   {"Generic", 0}, {"Description", item.name}, {"DT", 1}, {"SSL", 1},
                   {"Packing", item.packing}, {"UnitCost1", 0}, {"UnitCost2", 0},
                   {"UnitCost3", 0}, {"Remarks", ""}});
    }
}

// A transfer of one unit of each item, numbered by the source location's counter; a posted one
// has moved the stock.
void SampleHospital::addWithdrawal(int record, const QString& from, const QString& to,
                                   const QDateTime& when, const std::vector<int>& items,
                                   bool posted) {
    // The transfer number is the source ID, a dash and the source's next WDCounter value, so both
    // transfers from "19" draw from the same counter.
    const qint64 counter = db::nextCounter(connection_, QStringLiteral("tbInvLocation"),
                                           QStringLiteral("WDCounter"),
                                           QStringLiteral("LocationID"), from);
    const QString number = from + QLatin1Char('-') + QString::number(counter);
    insertRow(connection_, "tbInvWithdrawHeader",
              {{"RecordNumber", record}, {"LocationID", from}, {"TargetLocationID", to},
               {"TransDate", when}, {"TransNum", number}, {"CorrectionEntry", 0},
               {"Status", posted ? QStringLiteral("P") : QString()}});
    int line = 0;
    for (int index : items) {
        const QString code = itemCode(index);
        // Every line moves one unit at the item's sample cost.
        const double quantity = 1;
        const double cost = unitCost(code);
        insertRow(connection_, "tbInvWithdrawDetails",
                  {{"RecordNumber", record}, {"LineNumber", ++line}, {"ItemID", code},
                   {"Quantity", quantity}, {"UnitCost", cost}, {"ForRetail", "N"}, {"isADS", 0},
                   {"ExpiryDate", QDateTime()}, {"isTrans", 0}});
        if (!posted)
            continue;
        // WD takes the unit out of the source. The target gets an RT row only when keepsStock
        // accepts it: a transfer to "20" writes both rows, while one to a ward would write only
        // the WD.
        addMovement(from, code, when, QStringLiteral("WD"), quantity, cost, number, to, QVariant());
        if (keepsStock(to))
            addMovement(to, code, when, QStringLiteral("RT"), quantity, cost, number, from, QVariant());
    }
}

// A department's request for stock, waiting to be turned into a transfer: (item, quantity) lines.
void SampleHospital::addRequest(const QString& number, const QString& issuer, const QString& requester,
                                const QDateTime& when, const QString& requestedBy, const QString& remarks,
                                const std::vector<std::pair<int, int>>& lines) {
    // Line numbers start at 1 in the given order, and each item is written by its code. No Status
    // is written.
    insertRow(connection_, "tbInvWithDrawRequest",
              {{"DocumentNumber", number}, {"LocationID", issuer}, {"TargetLocationID", requester},
               {"TransDate", when}, {"RequestedBy", requestedBy}, {"Remarks", remarks}});
    int line = 0;
    for (const auto& [item, quantity] : lines)
        insertRow(connection_, "tbInvWithDrawRequestDetails",
                  {{"DocumentNumber", number}, {"LineNumber", ++line}, {"ItemID", itemCode(item)},
                   {"Quantity", quantity}, {"ForRetail", "N"}});
}

// Calls that move stock run in the date order of their documents: PO-0001's receipt, then transfer
// 1, then PO-0004's receipt, then the count. Requisitions read onHand_ when added, so RIV-0001
// sees the stock after PO-0001 and transfer 1.
void SampleHospital::addDocuments() {
    // Delivered in full and posted at the pharmacy warehouse.
    Order delivered{1, "PO-0001", "1", "19", day(1, 9), "E1001", "P", "P", "MONTHLY REPLENISHMENT",
                    2, "SI-55871", {{0, 10}, {3, 5}, {12, 20}}};
    addOrder(delivered);
    // Posted in full, it moves all three lines into "19".
    addReceipt(delivered, 1, day(5, 10, 30), true);

    // A posted transfer to the out-patient pharmacy of items both keep.
    std::vector<int> shared;
    // Every drug is kept at both "19" and "20", so this picks indices 0, 1 and 2.
    for (int i = 0; i < kItemCount && shared.size() < 3; ++i)
        if (onHand_.contains({"19", itemCode(i)}) && onHand_.contains({"20", itemCode(i)}))
            shared.push_back(i);
    // Transfer record 1: one unit of each picked item leaves "19" and, since "20" keeps stock,
    // enters it.
    addWithdrawal(1, "19", "20", day(8, 14), shared, true);
    // The first line's lot expires in the middle of this month, the others' next year.
    for (const auto& [lines, expiry] : {std::pair{QStringLiteral("="), opening_.date().addMonths(1).addDays(14)},
                                        std::pair{QStringLiteral(">"), opening_.date().addYears(1)}})
        connection_.execute(QStringLiteral("UPDATE tbInvWithdrawDetails SET ExpiryDate = ? "
                                           "WHERE RecordNumber = 1 AND LineNumber %1 1").arg(lines),
                            {QDateTime(expiry, QTime(0, 0))});

    // A requisition of the pharmacy warehouse, ordered from the generics supplier.
    const Requisition generics{1, "RIV-0001", "19", day(12, 10),
                               "REPLENISHMENT OF FAST-MOVING GENERICS", "E1001", "B",
                               {{2, 4}, {6, 5}, {15, 6}, {24, 7}}};
    // RIV-0001 is written with status "B".
    addRequisition(generics);
    // Copying generics.lines keeps each order line at the requisition line with the same sequence.
    Order fromRequisition{3, "PO-0003", "3", "19", day(13, 9), "E1001", "U", "U", "", 2, "",
                          generics.lines};
    fromRequisition.rivNumber = generics.number;
    fromRequisition.rivDate = generics.when;
    fromRequisition.rivRecord = generics.record;
    addOrder(fromRequisition);
    // Item 24 is given free on PO-0003, at its list cost of 720.
    const int freeItem = 24;
    insertRow(connection_, "tbInvPOFree",
              {{"PORecordNumber", fromRequisition.record}, {"ItemID", itemCode(freeItem)},
               {"Quantity", 1}, {"PONumber", fromRequisition.number},
               {"TotalCost", kItems[freeItem].listCost}});

    // Supplies being received at the central supply warehouse: the order's lines are held.
    const Order supplies{2, "PO-0002", "2", "1", day(18, 9), "E1004", "U", "X", "WARD SUPPLIES",
                         3, "DR-10442", {{53, 5}, {54, 6}, {63, 7}, {66, 8}}};
    // PO-0002 has header status "U" and line status "X".
    addOrder(supplies);
    // Its receipt stays unposted: no stock moves, and it is numbered "New".
    addReceipt(supplies, 2, day(25, 11), false);

    // Received in part at the pharmacy warehouse: the rest of its second line is on back order.
    Order backOrdered{4, "PO-0004", "1", "19", day(20, 9), "E1001", "B", "P", "URGENT REFILL", 2,
                      "SI-56010", {{0, 6}, {3, 4}}};
    // Both lines are written as fully received ("P"); the update below corrects the second.
    addOrder(backOrdered);
    const int secondLineReceived = 2;
    // Its lots expire at the end of this month; the supplier gave discounts on both lines (the
    // net costs stay the sample's unit costs: list cost 1,000 less 15% and less 5%).
    addReceipt(backOrdered, 3, day(22, 10), true, {6, secondLineReceived}, opening_.date().addMonths(2).addDays(-1));
    // The discounts go onto receipt 3's lines after addReceipt has written them: 15 for item 0 and
    // 5 for item 3.
    for (const auto& [index, discount] : {std::pair{0, 15}, std::pair{3, 5}})
        connection_.execute(QStringLiteral("UPDATE tbInvRRDetails SET ListCost = 1000, Discount = ? "
                                           "WHERE RecordNumber = 3 AND ItemID = ?"),
                            {discount, itemCode(index)});
    // Only item 3's line changes: 2 received, 4 − 2 = 2 on back order, status 'B'.
    connection_.execute(QStringLiteral("UPDATE tbInvPODetails SET QuantityRecv = ?, BackOrder = Quantity - ?, "
                                       "OrderStatus = 'B' WHERE RecordNumber = ? AND ItemID = ?"),
                        {secondLineReceived, secondLineReceived, backOrdered.record, itemCode(3)});

    // Still open: a transfer to the pediatric ward and a requisition of the medical ward.
    addWithdrawal(2, "19", "23", day(26, 15), {13, 36}, false);
    // RIV-0002 belongs to the medical ward, with status "A" and three supply lines.
    addRequisition({2, "RIV-0002", "22", day(27, 8), "WARD STOCK FOR THE COMING MONTH", "E1004",
                    "A", {{55, 2}, {64, 2}, {67, 2}}});

    // Departments wait for stock from the pharmacy warehouse: the register's request button blinks.
    addRequest("REQ-0001", "19", "22", day(27, 7, 30), "E1004", "MEDICAL WARD DAILY STOCK",
               {{0, 2}, {3, 1}});
    // REQ-0002 names nobody as requester.
    addRequest("REQ-0002", "19", "21", day(27, 9, 15), "", "EMERGENCY CART REFILL", {{12, 1}});
    // Waiting for an order at the pharmacy warehouse: brands of UNITED DRUG, and an item of
    // another supplier whose generic UNITED DRUG also supplies.
    addRequisition({3, "RIV-0003", "19", day(28, 9), "BRANDED STOCK FOR THE WARDS", "E1001", "A",
                    {{0, 2}, {12, 3}, {21, 1}, {31, 2}, {17, 4}}});

    // The medical ward's count corrects three of its drugs: one lot expires this month, one next
    // year, and one drug was found used up.
    addCount("AD-22-0001", "22", day(28, 16),
             {{6, 3, opening_.date().addMonths(1).addDays(19)}, {9, 2, opening_.date().addMonths(19)}, {12, 0, QDate()}});
}

// Each line a count row on the stock card, setting the balance, and a correction of the count.
void SampleHospital::addCount(const QString& number, const QString& location, const QDateTime& when,
                              const std::vector<CountLine>& lines) {
    // Each line is posted as an "AD" movement of the units found, so a line found at 0 leaves the
    // item at 0.
    for (const CountLine& line : lines) {
        const QString code = itemCode(line.index);
        // Read before addMovement changes onHand_, so this is the count's old balance: item 6 at
        // "22" opens at 1 and is found at 3.
        const double before = onHand_.value({location, code});
        // An empty expiry is written as null.
        const QDateTime expiry = line.expiry.isValid() ? QDateTime(line.expiry, QTime(0, 0)) : QDateTime();
        addMovement(location, code, when, QStringLiteral("AD"), line.found, unitCost(code), number, QString(),
                    QVariant(), expiry);
        // The location row's manual count, count date and expiry follow the count.
        connection_.execute(QStringLiteral("UPDATE tbInvent SET ManualCount = ?, LastInventoryCount = ?, ExpiryDate = ? "
                                           "WHERE LocationID = ? AND ItemID = ?"),
                            {line.found, when, expiry, location, code});
        // The correction is dated five minutes after the count.
        insertRow(connection_, "tbInvAdjustment",
                  {{"LocationID", location}, {"ItemID", code}, {"TransNum", number}, {"TransDate", when},
                   {"OldBalance", before}, {"NewBalance", line.found}, {"AverageCost", unitCost(code)},
                   {"CorrectionDate", when.addSecs(300)}, {"UserID", kPoster}, {"ExpiryDate", expiry}});
    }
}

// The pharmacy warehouse has posted its master inventory list of the month before the opening
// count.
void SampleHospital::addPostedMonth() {
    // The first day of the month before opening_'s month.
    const QDate first = opening_.date().addMonths(-1);
    // The list ends on the day before the opening count, which is the last day of that month.
    insertRow(connection_, "tbInvPostedMasterInventoryList",
              {{"LocationID", "19"}, {"StartDate", QDateTime(first, QTime())},
               {"EndDate", QDateTime(opening_.date().addDays(-1), QTime())}});
}

// Everyone who can already sign on may work in every sample location.
void SampleHospital::grantLocationsToUsers() {
    // Pairs every user in the password table with every location, skipping pairs already present,
    // so running it again adds nothing. checkTarget found tbInvLocation empty, so the locations
    // are the sample's.
    connection_.execute(QStringLiteral(
        "INSERT INTO tbInvUserLocation (UserID, LocationID) "
        "SELECT p.EmployeeCode, l.LocationID FROM Password.tbPasswordMain p, tbInvLocation l "
        "WHERE NOT EXISTS (SELECT 1 FROM tbInvUserLocation u "
        "WHERE u.UserID = p.EmployeeCode AND u.LocationID = l.LocationID)"));
}

}  // namespace database
