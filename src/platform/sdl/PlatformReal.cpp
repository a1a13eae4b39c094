// Real platform services live beside this file.
