-- A user's last and first names are kept apart beside the whole name, so that User Settings
-- finds a user by the last name whatever was typed first. A name kept before stays whole as
-- the last name: a search by its beginning finds it as before.
ALTER TABLE Password.tbPasswordMain ADD COLUMN LastName VARCHAR(100);

ALTER TABLE Password.tbPasswordMain ADD COLUMN FirstName VARCHAR(100);

UPDATE Password.tbPasswordMain SET LastName = EmployeeName;
