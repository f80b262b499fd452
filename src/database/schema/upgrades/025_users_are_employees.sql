-- A user of the program is an employee, so that a requisition that names its user as the
-- requisitioner shows the name and opens again. Every user who is no employee yet becomes one
-- under the user's code, with the user's last and first names (a user kept before the name was
-- split holds the whole name as the last name).
INSERT INTO tbInvEmployee (EmployeeID, LastName, FirstName)
SELECT U.EmployeeCode, SUBSTR(COALESCE(NULLIF(TRIM(U.LastName), ''), TRIM(U.EmployeeName)), 1, 50),
       NULLIF(SUBSTR(TRIM(COALESCE(U.FirstName, '')), 1, 50), '')
FROM Password.tbPasswordMain U
WHERE NOT EXISTS (SELECT 1 FROM tbInvEmployee E WHERE inv_lower(E.EmployeeID) = inv_lower(U.EmployeeCode));
