# Run by freecadcmd: imports every STEP file named in KV5_STEP_FILES
# (separated by ";") and prints per file one line
#   <file>|<solids>|<invalid solids>|<names of the parts, ",">
import os
import FreeCAD
import Import
import Part

# FreeCAD 0.20's console import crashes (SIGSEGV in ImportOCAF2) on any
# assembly while it builds link groups, its default; plain part objects
# carry the same solids and names. The check sets it itself, so that it
# does not depend on the settings of whoever runs it.
FreeCAD.ParamGet("User parameter:BaseApp/Preferences/Mod/Import").SetBool("UseLinkGroup", False)

for path in os.environ["KV5_STEP_FILES"].split(";"):
    shape = Part.read(path)
    invalid = sum(1 for s in shape.Solids if not s.isValid())
    doc = FreeCAD.newDocument("check")
    Import.insert(path, doc.Name)
    names = sorted({o.Label.rstrip("0123456789").rstrip(" _-") for o in doc.Objects})
    print("KV5|%s|%d|%d|%s" % (path, len(shape.Solids), invalid, ",".join(names)), flush=True)
