# Installing: filled in below.
