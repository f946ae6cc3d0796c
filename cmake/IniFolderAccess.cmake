# Who may use the ini folder of an installation: the package, the hand install
# and the tests that check this layout share these.
set(TAVRO_GROUP "tavro" CACHE STRING
    "System group whose members may write the ini folder")
set(TAVRO_READER_GROUP "tavro-users" CACHE STRING
    "System group whose members may read com.ini (the users of the Tavro programs)")
# The ini folder's ACL: the readers' group enters it, and files made in it are
# group-writable, readable by the readers and nothing for anybody else.
set(TAVRO_INI_ACL
    "g:${TAVRO_READER_GROUP}:r-x,d:u::rwx,d:g::rwx,d:g:${TAVRO_READER_GROUP}:r-x,d:o::---")
